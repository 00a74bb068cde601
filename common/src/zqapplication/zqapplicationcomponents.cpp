// Installing a skin component file into a category of the components library.

#include "skin/skin.h"
#include "zqapplication.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

void ZqApplication::openComponentFile(const QString& path)
{
    QWidget* parent = mainAppWindow();
    QDir library = Skin::defaultSkinComponentsDirectory();
    const QString userDefined = QStringLiteral("User Defined");
    if (!library.exists(userDefined))
        library.mkpath(userDefined);

    QStringList categories = library.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    categories.removeIf([](const QString& name) {
        return name.startsWith(QLatin1String("Built-In")) || name.startsWith(QLatin1String("Built-in"));
    });
    const QString newEntry = tr("New...");
    categories.append(newEntry);

    bool ok = false;
    QString category = QInputDialog::getItem(parent, tr("Copy Component into Category"), tr("Choose a category:"),
                                             categories, 0, false, &ok);
    if (!ok)
        return;
    if (category == newEntry) {
        for (;;) {
            QString title =
                QInputDialog::getText(parent, tr("Create New Category"), tr("Category Title:"), QLineEdit::Normal,
                                      QString(), &ok);
            if (!ok)
                return;
            // Only ASCII letters, digits and blanks: the title becomes a folder name.
            title.remove(QRegularExpression(QStringLiteral("[^a-zA-Z0-9\\d\\s]")));
            if (title.isEmpty()) {
                QMessageBox::warning(parent, tr("Warning"), tr("This is not a valid category title."),
                                     QMessageBox::Ok);
                continue;
            }
            if (categories.contains(title)) {
                QMessageBox::warning(parent, tr("Warning"), tr("This category title is already used!"),
                                     QMessageBox::Ok);
                continue;
            }
            library.mkdir(title);
            category = title;
            break;
        }
    }
    const QString target = library.absoluteFilePath(category) + QLatin1Char('/') + QFileInfo(path).fileName();
    if (QFile::copy(path, target)) {
        QMessageBox::information(parent, tr("Information"), tr("Component successfully copied!"), QMessageBox::Ok);
    } else {
        QMessageBox::warning(parent, tr("Warning"),
                             tr("Error copying the component to the desired category!\nMaybe this category already "
                                "contains a component with the same name."),
                             QMessageBox::Ok);
    }
}
