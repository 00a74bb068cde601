// A skin's export scripts: code elements whose id starts with "_pre_export_"
// run once per output before the skin is compiled and may change the skin's
// elements, its configuration, its exposed colours and its style sheet. The
// script is the skin author's code, run on purpose; it gets a plain engine with
// the console and the values below, nothing that reaches files or processes,
// and a time limit.
#include "htmlpanorama/html5skinpreprocess.h"
#include "htmlpanorama/zqhtmlpanorama.h"

#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "panoramaelements/zqpanoramaelementhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "skin/skin.h"
#include "skin/skinelementcode.h"
#include "skin/skinvariable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <QJsonObject>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

void ScriptColor::setRgb(int r, int g, int b, int a)
{
    const auto inRange = [](int v) { return v >= 0 && v <= 255; };
    color = inRange(r) && inRange(g) && inRange(b) && inRange(a) ? QColor(r, g, b, a) : QColor();
}

namespace {
// Stops a script that runs longer than the limit, so that an endless loop
// cannot hang the output run.
class ScriptWatchdog
{
public:
    ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit)
        : thread([this, &engine, limit] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!wake.wait_for(lock, limit, [this] { return done; })) {
                  expired = true;
                  engine.setInterrupted(true);
              }
          })
    {
    }
    ~ScriptWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_one();
        thread.join();
    }
    bool timedOut()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return expired;
    }

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    bool expired = false;
    std::thread thread;
};
} // namespace

void ZqHtmlPanorama::addDefaultsToConfigMap(QVariantMap& configuration, const QList<SkinVariable*>& variables)
{
    for (const SkinVariable* variable : variables)
        if (variable && variable->expose && !configuration.contains(variable->name))
            configuration.insert(variable->name, variable->initValue);
}

void ZqHtmlPanorama::addProccessSkinProperties(QJSEngine& engine)
{
    if (htmlOutput) {
        QJSEngine::setObjectOwnership(htmlOutput, QJSEngine::CppOwnership);
        engine.globalObject().setProperty(QStringLiteral("output"), engine.newQObject(htmlOutput));
    }
    const auto p = project();
    if (!p)
        return;
    QVariantMap counts;
    for (const auto& node : p->allNodes()) {
        if (!node)
            continue;
        for (const auto& hotspot : node->panoramaElementsType<ZqPanoramaElementHotspot>()) {
            const QString id = hotspot->skinId.isEmpty() ? hotspot->getSkinIdDefault() : hotspot->skinId;
            counts.insert(id, counts.value(id).toInt() + 1);
        }
    }
    engine.globalObject().setProperty(QStringLiteral("skinIdCount"), engine.toScriptValue(counts));
}

void ZqHtmlPanorama::preProcessSkin(QSharedPointer<Skin> model, QVariantMap& configuration, QVariantMap& colours,
                                    QString& styleSheet)
{
    const auto p = project();
    if (!p || !model)
        return;
    for (const QSharedPointer<SkinElement>& element : model->findAllSkinElements(ElementTypeCode)) {
        auto* code = qobject_cast<SkinElementCode*>(element.data());
        if (!code || !code->isPreProccessExport())
            continue;
        QJSEngine engine;
        engine.installExtensions(QJSEngine::ConsoleExtension);
        QJSValue global = engine.globalObject();
        global.setProperty(QStringLiteral("Color"), engine.newQMetaObject(&ScriptColor::staticMetaObject));
        if (p->masterNode() && p->masterNode()->input())
            global.setProperty(QStringLiteral("config"),
                               engine.toScriptValue(p->masterNode()->input()->toJson().toVariantMap()));
        global.setProperty(QStringLiteral("formvalue"),
                           engine.toScriptValue(templateVariables ? *templateVariables : QVariantMap()));
        const QJSValue skinConfig = engine.toScriptValue(configuration);
        const QJSValue skinColours = engine.toScriptValue(colours);
        global.setProperty(QStringLiteral("skinconfig"), skinConfig);
        global.setProperty(QStringLiteral("colors"), skinColours);
        global.setProperty(QStringLiteral("skinstylesheet"), styleSheet);
        const QList<QSharedPointer<SkinElement>> all = model->findAllSkinElements(SkinElementType(1));
        QJSValue elements = engine.newArray(uint(all.size()));
        for (int i = 0; i < all.size(); ++i) {
            QJSEngine::setObjectOwnership(all.at(i).data(), QJSEngine::CppOwnership);
            const QJSValue object = engine.newQObject(all.at(i).data());
            elements.setProperty(quint32(i), object);
            if (!all.at(i)->id.isEmpty())
                elements.setProperty(all.at(i)->id, object);
        }
        global.setProperty(QStringLiteral("elements"), elements);
        addProccessSkinProperties(engine);

        QJSValue result;
        bool timedOut = false;
        {
            ScriptWatchdog watchdog(engine, std::chrono::seconds(30));
            result = engine.evaluate(code->code, code->id, 1);
            timedOut = watchdog.timedOut();
        }
        // The run lists a failing script: its changes up to the error are kept,
        // but the output may not be what the skin's author meant.
        if (timedOut) {
            addErrorMsg(QCoreApplication::translate("Export", "Skin script '%1' was stopped after running too long")
                            .arg(code->id));
        } else if (result.isError()) {
            addErrorMsg(QCoreApplication::translate("Export", "Skin script '%1', line %2: %3")
                            .arg(code->id, result.property(QStringLiteral("lineNumber")).toString(),
                                 result.toString()));
        }
        configuration = skinConfig.isObject() ? skinConfig.toVariant().toMap() : QVariantMap();
        colours = skinColours.isObject() ? skinColours.toVariant().toMap() : QVariantMap();
        // A script replaces the style sheet by assigning a new text to it.
        styleSheet = global.property(QStringLiteral("skinstylesheet")).toString();
    }
}
