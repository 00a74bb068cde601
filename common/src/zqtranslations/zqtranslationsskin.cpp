// The skin part of the translations generator: the texts of a skin document.

#include "zqtranslationsgenerator.h"

#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementimage.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementsvg.h"
#include "skin/skinelementtext.h"
#include "skin/skinelementvideo.h"
#include "skin/skinvariable.h"

#include <QMap>
#include <QQueue>

namespace {

using SkinElementSPtr = QSharedPointer<SkinElement>;

bool isTextVariable(const Skin* skin, const QString& name)
{
    const SkinVariable* variable = skin->findVariable(name);
    return variable && variable->type == SkinVariableText;
}

// The reference label of a Set Value action's target, empty when its value is
// no translatable text.
QString setValueTargetLabel(const SkinElementSPtr& target, const SkinElementAction& action)
{
    if (!target)
        return QString();
    switch (target->elementType()) {
    case ElementTypeText:
        return QObject::tr("Text");
    case ElementTypeVideo: {
        const auto video = target.dynamicCast<SkinElementVideo>();
        return video && video->videoType == ElementVideoTypeFile ? QObject::tr("Video File") : QString();
    }
    case ElementTypeExternal:
        return action.actionValue2.toInt() == 0 ? QObject::tr("External Image") : QString();
    case ElementTypePdf:
        return action.actionValue2.toInt() == 0 ? QObject::tr("PDF File") : QString();
    default:
        return QString();
    }
}

QList<QSharedPointer<SkinElementLogicBlock>> textLogicBlocks(const SkinElement& element)
{
    QList<QSharedPointer<SkinElementLogicBlock>> blocks;
    for (const auto& block : element.logicBlocks) {
        if (block && block->logicProperty == LogicPropertyText)
            blocks.append(block);
    }
    return blocks;
}

QString altTextOf(const SkinElementSPtr& element)
{
    if (const auto image = element.dynamicCast<SkinElementImage>())
        return image->altText;
    if (const auto svg = element.dynamicCast<SkinElementSvg>())
        return svg->altText;
    return QString();
}

bool hasTranslatableText(const Skin* skin, const SkinElementSPtr& element)
{
    if (!element->ariaLabel.isEmpty() || !element->ariaDescription.isEmpty() || !element->ariaDetails.isEmpty())
        return true;
    switch (element->elementType()) {
    case ElementTypeText: {
        const auto text = element.staticCast<SkinElementText>();
        if (!textLogicBlocks(*element).isEmpty())
            return true;
        if (!text->text.isEmpty() && !text->text.toLower().startsWith(QLatin1String("javascript:")))
            return true;
        break;
    }
    case ElementTypeImage:
    case ElementTypeButton:
    case ElementTypeSvg:
    case ElementTypeNodeimage:
        if (!altTextOf(element).isEmpty())
            return true;
        break;
    case ElementTypeExternal:
        if (!element.staticCast<SkinElementExternal>()->url.isEmpty())
            return true;
        break;
    case ElementTypeCloner: {
        const auto cloner = element.staticCast<SkinElementCloner>();
        if (cloner->clonerSource == ElementClonerSourceTable) {
            for (const QString& row : cloner->tableContent) {
                if (!SkinElementCloner::getTitleFromTableRow(row).isEmpty())
                    return true;
            }
        }
        break;
    }
    case ElementTypeCode: {
        const auto code = element.staticCast<SkinElementCode>();
        for (auto it = code->codePropsTypes.cbegin(); it != code->codePropsTypes.cend(); ++it) {
            if (it.value().toString() == QLatin1String("text") && !code->codeProps.value(it.key()).toString().isEmpty())
                return true;
        }
        break;
    }
    default:
        break;
    }
    for (const auto& action : element->actions) {
        if (action->actionType == ActionTypeSetVariableValue && isTextVariable(skin, action->actionTarget))
            return true;
        if (action->actionType == ActionTypeSettext
            && !setValueTargetLabel(element->findTargetElement(action->actionTarget, false), *action).isEmpty())
            return true;
    }
    return false;
}

} // namespace

void ZqTranslationsGenerator::writeSkinTexts(Skin* skin)
{
    QMap<QString, const SkinVariable*> variables;
    for (const SkinVariable* variable : std::as_const(skin->variables)) {
        if (variable && variable->type == SkinVariableText && !variable->initValue.isEmpty())
            variables.insert(variable->name, variable);
    }
    for (const SkinVariable* variable : std::as_const(variables)) {
        writePotEntry(tr("Skin Variable: %1 / Initial Value").arg(variable->name), variable->initValue);
        if (variable->logicBlock) {
            for (const auto& expression : std::as_const(variable->logicBlock->expressions))
                writePotEntry(tr("Skin Variable: %1 / Logic Block Value").arg(variable->name), expression->newValue);
        }
    }

    // Breadth first; a later element of the same id replaces an earlier one.
    QMap<QString, SkinElementSPtr> selected;
    QQueue<SkinElementSPtr> queue;
    if (skin->rootElement)
        queue.enqueue(skin->rootElement);
    while (!queue.isEmpty()) {
        const SkinElementSPtr element = queue.dequeue();
        for (const auto& child : std::as_const(element->children))
            queue.enqueue(child);
        if (element == skin->rootElement || element->noTranslation)
            continue;
        if (hasTranslatableText(skin, element))
            selected.insert(element->id, element);
    }

    for (const SkinElementSPtr& element : std::as_const(selected)) {
        const QString id = element->id;
        writePotEntry(tr("Skin Element: %1 / ARIA Label").arg(id), element->ariaLabel);
        writePotEntry(tr("Skin Element: %1 / ARIA Description").arg(id), element->ariaDescription);
        writePotEntry(tr("Skin Element: %1 / ARIA Details").arg(id), element->ariaDetails);
        switch (element->elementType()) {
        case ElementTypeText:
            writePotEntry(tr("Skin Element Text: %1 / Text").arg(id), element.staticCast<SkinElementText>()->text);
            for (const auto& block : textLogicBlocks(*element)) {
                for (const auto& expression : std::as_const(block->expressions))
                    writePotEntry(tr("Skin Element Text: %1 / Logic Block Text").arg(id), expression->newValue);
            }
            break;
        case ElementTypeButton:
            writePotEntry(tr("Skin Element Button: %1 / Alternate Text").arg(id), altTextOf(element));
            break;
        case ElementTypeSvg:
            writePotEntry(tr("Skin Element SVG: %1 / Alternate Text").arg(id), altTextOf(element));
            break;
        case ElementTypeNodeimage:
            writePotEntry(tr("Skin Element Node Image: %1 / Alternate Text").arg(id), altTextOf(element));
            break;
        case ElementTypeImage:
            writePotEntry(tr("Skin Element Image: %1 / Alternate Text").arg(id), altTextOf(element));
            break;
        case ElementTypeExternal:
            writePotEntry(tr("Skin Element External: %1 / URL").arg(id), element.staticCast<SkinElementExternal>()->url);
            break;
        case ElementTypeCloner:
            for (const QString& row : element.staticCast<SkinElementCloner>()->tableContent) {
                const QString reference = tr("Skin Element Cloner: %1 / Skin Configuration Table Entry").arg(id);
                writePotEntry(reference, SkinElementCloner::getTitleFromTableRow(row));
                writePotEntry(reference, SkinElementCloner::getDescriptionFromTableRow(row));
            }
            break;
        case ElementTypeCode: {
            const auto code = element.staticCast<SkinElementCode>();
            for (auto it = code->codePropsTypes.cbegin(); it != code->codePropsTypes.cend(); ++it) {
                if (it.value().toString() == QLatin1String("text"))
                    writePotEntry(tr("Skin Element Code: %1 / Custom Property Value").arg(id),
                                  code->codeProps.value(it.key()).toString());
            }
            break;
        }
        default:
            break;
        }
        for (const auto& action : std::as_const(element->actions)) {
            if (action->actionType == ActionTypeSetVariableValue && isTextVariable(skin, action->actionTarget)) {
                writePotEntry(tr("Skin Element: %1 / Set Variable Value Action (Variable Name: %2) / Text")
                                  .arg(id, action->actionTarget),
                              action->actionValue);
            } else if (action->actionType == ActionTypeSettext) {
                const QString label =
                    setValueTargetLabel(element->findTargetElement(action->actionTarget, false), *action);
                if (!label.isEmpty())
                    writePotEntry(tr("Skin Element: %1 / Set Value Action (Target Element: %2) / %3")
                                      .arg(id, action->actionTarget, label),
                                  action->actionValue);
            }
        }
    }
}
