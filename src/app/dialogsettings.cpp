#include "dialogsettings.h"

#include "app/additionaldirslist.h"
#include "app/vistrelversion.h"
#include "htmltemplate/htmltemplate.h"
#include "skin/skin.h"
#include "zqapplication/zqapplication.h"
#include "zqimage.h"
#include "zqpanohelpers/zqpanohelpers.h"
#include "zqproject.h"
#include "zqsettings.h"
#include "zqshortcutssettings/shortcutssettingswidget.h"
#include "zqtiledimage.h"
#include "zqtiledimagemanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

QString general(const QString& name)
{
    return QStringLiteral("general/%1").arg(name);
}

const QChar kLeftToRightOverride(0x202D);

// A page's group box: a grid of label and control rows above a stretch.
QGroupBox* settingsGroup(const QString& title, QGridLayout*& grid)
{
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    return group;
}

void addSettingsRow(QGridLayout* grid, const QString& label, QWidget* widget)
{
    const int row = grid->rowCount();
    if (!label.isEmpty())
        grid->addWidget(new QLabel(label), row, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Controls keep their natural width.
    grid->addWidget(widget, row, 1, Qt::AlignLeft);
}

// Several controls side by side in one cell, keeping their natural width.
QWidget* sideBySide(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

// Until the artwork of an icon is shipped, a short text stands in for it.
QPushButton* formButton(const QString& icon, const QString& toolTip, const QString& standIn = QString())
{
    auto* button = new QPushButton;
    if (QFile::exists(icon))
        button->setIcon(QIcon(icon));
    else
        button->setText(standIn);
    button->setFlat(true);
    button->setToolTip(toolTip);
    return button;
}

void setOpenButton(QPushButton* button)
{
    button->setIcon(QIcon(QStringLiteral(":/images/outline/folder.png")));
    button->setText(QString());
}

} // namespace

DialogSettings::ImageMetaDataField::ImageMetaDataField(const QString& label_, const QString& key_, bool withExif,
                                                       bool withXmp)
    : label(label_), key(key_), exif(withExif ? new QCheckBox : nullptr), xmp(withXmp ? new QCheckBox : nullptr)
{
}

DialogSettings::DialogSettings(QWidget* parent, ZqGlobalShortcuts* registry)
    : DialogSettingsCommon(parent), shortcuts(registry ? registry : globalApp ? &globalApp->shortcuts : nullptr)
{
    setWindowTitle(tr("Preferences"));
    if (shortcuts)
        for (const ShortcutItem* item : std::as_const(shortcuts->shortcutList))
            shortcutsAtStart.insert(item->id, {item->keySequence, item->key});
    QGroupBox* general = createGeneralSettingsBox();
    QGroupBox* files = createDirectoriesSettingsBox();
    QGroupBox* images = createRemappingSettingsBox();
    QGroupBox* web = createWebserverSettingsBox();
    QGroupBox* ffmpeg = createFFmpegSettingsBox();
    laterPagesStart = int(bindings.size());
    QGroupBox* exif = createExifSettingsBox();
    QGroupBox* skinEditor = createSkinEditorSettingsGroupBox();
    QGroupBox* advanced = createAdvancedSettingsBox();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DialogSettings::saveAndClose);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogSettings::reject);

    tabs = new QTabWidget(this);
    // All nine tabs stay in sight.
    tabs->setUsesScrollButtons(false);
    auto addPage = [this](QWidget* content, const QString& title) {
        auto* page = new QWidget(this);
        auto* grid = new QGridLayout(page);
        grid->addWidget(content, 0, 0);
        tabs->addTab(page, title);
    };
    addPage(general, tr("General"));
    addPage(files, tr("Files"));
    addPage(web, tr("Web Server"));
    addPage(images, tr("Images"));
    addPage(exif, tr("Image Metadata"));
    addPage(ffmpeg, tr("FFmpeg"));
    addPage(skinEditor, tr("Skin Editor"));
    addPage(new ShortcutsSettingsWidget(this, shortcuts), tr("Keyboard Shortcuts"));
    addPage(advanced, tr("Advanced"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
    updateDataToUI();
    // Connected only now, so that filling the box runs none of its hidden actions.
    connect(betaBox, &QCheckBox::toggled, this, &DialogSettings::slotCheckUpdatesBeta);
}

void DialogSettings::bindCheck(QCheckBox* box, const QString& key, bool fallback, bool inverted)
{
    box->setObjectName(key);
    bindings.append({[=] { box->setChecked(ZqSettings().value(key, fallback).toBool() != inverted); },
                     [=] { ZqSettings().setValue(key, box->isChecked() != inverted); }});
}

void DialogSettings::bindSpin(QSpinBox* box, const QString& key, int fallback)
{
    box->setObjectName(key);
    bindings.append({[=] { box->setValue(ZqSettings().value(key, fallback).toInt()); },
                     [=] { ZqSettings().setValue(key, box->value()); }});
}

void DialogSettings::bindSpinRemovingDefault(QSpinBox* box, const QString& key, int fallback)
{
    box->setObjectName(key);
    bindings.append({[=] { box->setValue(ZqSettings().value(key, fallback).toInt()); },
                     [=] {
                         if (box->value() == fallback)
                             ZqSettings().remove(key);
                         else
                             ZqSettings().setValue(key, box->value());
                     }});
}

void DialogSettings::bindText(QLineEdit* edit, const QString& key, const QString& fallback)
{
    edit->setObjectName(key);
    bindings.append({[=] { edit->setText(ZqSettings().value(key, fallback).toString()); },
                     [=] { ZqSettings().setValue(key, edit->text()); }});
}

void DialogSettings::bindCombo(QComboBox* box, const QString& key, const QVariant& fallback)
{
    box->setObjectName(key);
    bindings.append({[=] {
                         const QVariant stored = ZqSettings().value(key, fallback);
                         box->setCurrentIndex(box->findData(stored.toString()));
                     },
                     [=] { ZqSettings().setValue(key, box->currentData()); }});
}

void DialogSettings::bindFolder(QLineEdit* edit, const QString& key, const std::function<QString()>& defaultFolder)
{
    edit->setObjectName(key);
    bindings.append({[=] { edit->setText(QDir::toNativeSeparators(defaultFolder())); },
                     [=] {
                         const QString text = QDir::fromNativeSeparators(edit->text());
                         if (text != defaultFolder())
                             ZqSettings().setValue(key, text);
                     }});
}

QWidget* DialogSettings::pathRow(QLineEdit* edit, const QString& caption, bool folder)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    auto* open = new QPushButton(row);
    setOpenButton(open);
    connect(open, &QPushButton::clicked, this, [this, edit, caption, folder] {
        const QString start = QDir::fromNativeSeparators(edit->text());
        const QString chosen = folder ? QFileDialog::getExistingDirectory(this, caption, start,
                                                                          fileDialogOptions() | QFileDialog::ShowDirsOnly)
                                      : QFileDialog::getOpenFileName(this, caption, start, QString(), nullptr, fileDialogOptions());
        if (!chosen.isEmpty())
            edit->setText(QDir::toNativeSeparators(chosen));
    });
    layout->addWidget(open);
    return row;
}

void DialogSettings::restartMessage(const QString& text)
{
    QMessageBox::information(this, QStringLiteral("Vistrel"), text, QMessageBox::Ok);
}

QList<QPair<QString, QString>> DialogSettings::findLanguages(bool rightToLeft)
{
    const QString direction = rightToLeft ? QString(kLeftToRightOverride) : QString();
    QList<QPair<QString, QString>> languages{{QString(), tr("System Default")},
                                             {QStringLiteral("en"), QStringLiteral("English ") + direction + QStringLiteral("(en)")}};
    const QString folder = ZqSettings().value(general(QStringLiteral("languagepath")), QStringLiteral(":/translations")).toString();
    const QStringList files = QDir(folder).entryList({QStringLiteral("vistrel_*.qm"), QStringLiteral("vistrel-app-*.qm")},
                                                     QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QTranslator translator;
        if (!translator.load(file, folder))
            continue;
        QString code = file;
        code.remove(QStringLiteral("vistrel_")).remove(QStringLiteral("vistrel-app-")).remove(QStringLiteral(".qm"));
        if (code == QLatin1String("en"))
            continue;
        const QString name = translator.translate("CurrentLanguage", "English", "Name of the language in it's language");
        languages.append({code, (name.isEmpty() ? code : name) + QStringLiteral(" ") + direction + QStringLiteral("(%1)").arg(code)});
    }
    return languages;
}

QGroupBox* DialogSettings::createGeneralSettingsBox()
{
    QGridLayout* grid = nullptr;
    QGroupBox* group = settingsGroup(tr("General Settings"), grid);

    auto* language = new QComboBox;
    language->setObjectName(general(QStringLiteral("language")));
    for (const auto& entry : findLanguages(layoutDirection() == Qt::RightToLeft))
        language->addItem(entry.second, entry.first);
    addSettingsRow(grid, tr("Language:"), language);
    bindings.append({[language] {
                         const int index = language->findData(ZqSettings().value(general(QStringLiteral("language"))).toString());
                         language->setCurrentIndex(index < 0 ? 0 : index);
                     },
                     [this, language] {
                         const QString code = language->currentData().toString();
                         if (code == ZqSettings().value(general(QStringLiteral("language"))).toString())
                             return;
                         ZqSettings().setValue(general(QStringLiteral("language")), code);
                         restartMessage(tr("You need to restart the application to enable the selected language."));
                     }});

    auto* units = new QComboBox;
    units->addItem(tr("Metric"), 0);
    units->addItem(tr("Imperial"), 1);
    addSettingsRow(grid, tr("Units:"), units);
    bindCombo(units, general(QStringLiteral("units")),
              QLocale::system().measurementSystem() == QLocale::MetricSystem ? 0 : 1);

    auto* dark = new QRadioButton(tr("Dark"));
    dark->setObjectName(general(QStringLiteral("darktheme")));
    auto* light = new QRadioButton(tr("Light"));
    light->setObjectName(QStringLiteral("lighttheme"));
    auto* system = new QRadioButton(tr("System"));
    system->setObjectName(general(QStringLiteral("systemtheme")));
    addSettingsRow(grid, tr("Theme:"), sideBySide({dark, light, system}));
    bindings.append({[=, this] {
                         const bool isDark = ZqSettings().value(general(QStringLiteral("darktheme")), true).toBool();
                         const bool isSystem = ZqSettings().value(general(QStringLiteral("systemtheme")), false).toBool();
                         (isSystem ? system : isDark ? dark : light)->setChecked(true);
                     },
                     [=, this] {
                         const bool wasDark = ZqSettings().value(general(QStringLiteral("darktheme")), true).toBool();
                         const bool wasSystem = ZqSettings().value(general(QStringLiteral("systemtheme")), false).toBool();
                         if (wasDark == dark->isChecked() && wasSystem == system->isChecked())
                             return;
                         ZqSettings().setValue(general(QStringLiteral("darktheme")), dark->isChecked());
                         ZqSettings().setValue(general(QStringLiteral("systemtheme")), system->isChecked());
                         restartMessage(tr("You need to restart the application to enable the selected theme."));
                     }});

    auto* welcome = new QCheckBox(tr("Show on startup"));
    addSettingsRow(grid, tr("Welcome Screen:"), welcome);
    bindCheck(welcome, general(QStringLiteral("welcomescreen")), true);
    auto* updates = new QCheckBox(tr("Check for updates every 7 days"));
    betaBox = new QCheckBox(tr("Include beta versions"));
    betaBox->setEnabled(false);
    addSettingsRow(grid, tr("Updates:"), updates);
    addSettingsRow(grid, QString(), betaBox);
    connect(updates, &QCheckBox::toggled, betaBox, &QWidget::setEnabled);
    bindCheck(updates, QStringLiteral("versioncheck/enabled"), true);
    bindCheck(betaBox, QStringLiteral("versioncheck/enabledbeta"), false);

    auto* interval = new QSpinBox;
    interval->setRange(0, 99);
    interval->setSuffix(tr("min"));
    interval->setSpecialValueText(tr("never"));
    bindSpin(interval, general(QStringLiteral("autobackupinterval")), 5);
    auto* count = new QSpinBox;
    count->setRange(1, 99);
    bindSpin(count, general(QStringLiteral("autobackupcount")), 10);
    addSettingsRow(grid, tr("Backup:"), sideBySide({new QLabel(tr("Interval:")), interval, new QLabel(tr("Count:")), count}));

    // The folder is shown as a link that reveals it; an empty name is never taken.
    auto* backupFolder = new QLabel;
    backupFolder->setObjectName(general(QStringLiteral("autobackupfolder")));
    backupFolder->setTextFormat(Qt::RichText);
    auto showFolder = [backupFolder](const QString& path) {
        backupFolder->setProperty("path", path);
        backupFolder->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                  .arg(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                       QDir::toNativeSeparators(path).toHtmlEscaped()));
    };
    connect(backupFolder, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    auto* backupOpen = new QPushButton;
    setOpenButton(backupOpen);
    connect(backupOpen, &QPushButton::clicked, this, [this, backupFolder, showFolder] {
        const QString chosen = QFileDialog::getExistingDirectory(this, tr("Backup Folder"),
                                                                 backupFolder->property("path").toString(),
                                                                 fileDialogOptions() | QFileDialog::ShowDirsOnly);
        if (!chosen.isEmpty())
            showFolder(chosen);
    });
    addSettingsRow(grid, QString(), sideBySide({new QLabel(tr("Folder:")), backupFolder, backupOpen}));
    bindings.append({[showFolder] {
                         showFolder(ZqSettings()
                                        .value(general(QStringLiteral("autobackupfolder")), ZqProject::autoBackupDir().absolutePath())
                                        .toString());
                     },
                     [backupFolder] {
                         ZqSettings().setValue(general(QStringLiteral("autobackupfolder")),
                                               backupFolder->property("path").toString().replace(QLatin1Char('\\'), QLatin1Char('/')));
                     }});

    auto* quit = new QCheckBox(tr("Quit with last window closed"));
    addSettingsRow(grid, tr("Closing:"), quit);
    bindCheck(quit, general(QStringLiteral("quitlastwindow")), true);
    return group;
}

QGroupBox* DialogSettings::createDirectoriesSettingsBox()
{
    auto* group = new QGroupBox(tr("Files Settings"));
    auto* outer = new QVBoxLayout(group);

    auto* directories = new QGroupBox(tr("Directories"));
    auto* grid = new QGridLayout(directories);
    grid->setColumnStretch(1, 1);
    const struct {
        const char* label;
        const char* caption;
        QString key;
        std::function<QString()> folder;
        const char* addTip;
    } folders[] = {
        {QT_TR_NOOP("Default Skins:"), QT_TR_NOOP("Select Default Skins Directory"), general(QStringLiteral("skin/dir")),
         [] { return Skin::defaultSkinDirectory(false).absolutePath(); }, QT_TR_NOOP("Additional Skins")},
        {QT_TR_NOOP("Default VR Skins:"), QT_TR_NOOP("Select Default VR Skins Directory"), general(QStringLiteral("skin/vrdir")),
         [] { return Skin::defaultSkinDirectory(true).absolutePath(); }, QT_TR_NOOP("Additional VR Skins")},
        {QT_TR_NOOP("Skin Components:"), QT_TR_NOOP("Select Default Skin Components Directory"),
         general(QStringLiteral("skin/componentsdir")), [] { return Skin::defaultSkinComponentsDirectory().absolutePath(); },
         nullptr},
        {QT_TR_NOOP("HTML Templates:"), QT_TR_NOOP("Select Default HTML Templates Directory"), general(QStringLiteral("html/dir8")),
         [] { return HtmlTemplate::defaultDirectory(QString()).absolutePath(); }, nullptr},
        {QT_TR_NOOP("Output Templates:"), QT_TR_NOOP("Select Default Output Templates Directory"),
         general(QStringLiteral("outputtemplatedir8")),
         // Without the application object (tests) the stored folder is all there is.
         [] {
             return zqApp ? zqApp->defaultOutputTemplateDirectory().absolutePath()
                          : ZqSettings().value(general(QStringLiteral("outputtemplatedir8"))).toString();
         },
         nullptr},
    };
    for (const auto& folder : folders) {
        const int row = grid->rowCount();
        auto* edit = new QLineEdit;
        grid->addWidget(new QLabel(tr(folder.label)), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(pathRow(edit, tr(folder.caption), true), row, 1);
        bindFolder(edit, folder.key, folder.folder);
        if (folder.addTip) {
            QPushButton* add = formButton(QStringLiteral(":/images/actions/add.png"), tr(folder.addTip), QStringLiteral("+"));
            connect(add, &QPushButton::clicked, this, &DialogSettings::additionalDirectories);
            grid->addWidget(add, row, 2);
            (additionalSkinsButton ? additionalVrSkinsButton : additionalSkinsButton) = add;
        }
    }
    bindings.append({[this] {
                         additionalSkinDirs = ZqSettings().value(general(QStringLiteral("skin/additionaldirs"))).toStringList();
                         additionalVrSkinDirs = ZqSettings().value(general(QStringLiteral("skin/additionalvrdirs"))).toStringList();
                     },
                     [this] {
                         ZqSettings().setValue(general(QStringLiteral("skin/additionaldirs")), additionalSkinDirs);
                         ZqSettings().setValue(general(QStringLiteral("skin/additionalvrdirs")), additionalVrSkinDirs);
                     }});

    // The field holds a whole file-name template, such as a folder and "zqimage_temp.XXXXXXXXX".
    cacheLocation = new QLineEdit;
    cacheLocation->setObjectName(QStringLiteral("tempfiles"));
    auto* cacheButton = formButton(QStringLiteral(":/images/outline/folder.png"), QString());
    connect(cacheButton, &QPushButton::clicked, this, &DialogSettingsCommon::selectCacheLocation);
    const int cacheRow = grid->rowCount();
    grid->addWidget(new QLabel(tr("Image Cache Location:")), cacheRow, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto* cacheCell = new QWidget;
    auto* cacheLayout = new QHBoxLayout(cacheCell);
    cacheLayout->setContentsMargins(0, 0, 0, 0);
    cacheLayout->addWidget(cacheLocation, 1);
    cacheLayout->addWidget(cacheButton);
    grid->addWidget(cacheCell, cacheRow, 1);
    bindings.append({[this] { cacheLocation->setText(QDir::toNativeSeparators(ZqTiledImage::tempFileName())); },
                     [this] {
                         if (cacheLocation->text() == QDir::toNativeSeparators(ZqTiledImage::tempFileName()))
                             return;
                         ZqSettings().setValue(QStringLiteral("tempfiles"),
                                               QDir::toNativeSeparators(ZqTiledImage::tempFileTemplateWithoutPid(cacheLocation->text())));
                     }});
    outer->addWidget(directories);

    auto* patches = new QGroupBox(tr("Patches"));
    auto* patchGrid = new QGridLayout(patches);
    patchGrid->setColumnStretch(1, 1);
    auto* patchName = new QLineEdit;
    patchName->setObjectName(QStringLiteral("patch/defaultname"));
    auto* info = new QLabel;
    info->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    info->setToolTip(tr("The patch name can contain placeholders.") + QLatin1Char('\n')
                     + tr("For example use $(n) for the input image name") + QLatin1Char('\n')
                     + tr("or $(d) for the project directory."));
    patchGrid->addWidget(new QLabel(tr("Default Patch Name:")), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    patchGrid->addWidget(patchName, 0, 1);
    patchGrid->addWidget(info, 0, 2);
    bindings.append({[patchName] {
                         QString name = ZqSettings().value(QStringLiteral("patch/defaultname")).toString();
                         if (name.isEmpty())
                             name = QStringLiteral("$(d)/patches/$(n)_patch%1")
                                        .arg(ZqSettings().value(QStringLiteral("patch/positionfilename"), false).toBool()
                                                 ? QStringLiteral("$c")
                                                 : QString());
                         patchName->setText(QDir::toNativeSeparators(name));
                     },
                     [patchName] {
                         ZqSettings().setValue(QStringLiteral("patch/defaultname"), QDir::fromNativeSeparators(patchName->text()));
                     }});
    outer->addWidget(patches);

    auto* output = new QGroupBox(tr("Output"));
    auto* outputGrid = new QGridLayout(output);
    outputGrid->setColumnStretch(1, 1);
    auto* outputFolder = new QLineEdit;
    auto* outputFile = new QLineEdit;
    outputGrid->addWidget(new QLabel(tr("Default Folder:")), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    outputGrid->addWidget(outputFolder, 0, 1);
    outputGrid->addWidget(new QLabel(tr("Default Filename:")), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    outputGrid->addWidget(outputFile, 1, 1);
    bindText(outputFolder, general(QStringLiteral("outputfolder")), QStringLiteral("output"));
    bindText(outputFile, general(QStringLiteral("outputfile")), QStringLiteral("pano"));
    outer->addWidget(output);
    outer->addStretch(1);
    return group;
}

QGroupBox* DialogSettings::createWebserverSettingsBox()
{
    QGridLayout* grid = nullptr;
    QGroupBox* group = settingsGroup(tr("Integrated Web Server Settings"), grid);
    const struct {
        const char* label;
        const char* text;
        const char* key;
        bool fallback;
        const char* toolTip;
    } checks[] = {
        {QT_TR_NOOP("Open HTML Output:"), QT_TR_NOOP("Use integrated web server"), "webserver/enabled", true, nullptr},
        {QT_TR_NOOP("Network Access:"), QT_TR_NOOP("Only local host"), "webserver/localonly", true,
         QT_TR_NOOP("If selected, the web server listens only to the localhost address.")},
        {QT_TR_NOOP("Development:"), QT_TR_NOOP("Enable error overlay"), "webserver/dev_error_overlay", true, nullptr},
        {QT_TR_NOOP("Application Launch:"), QT_TR_NOOP("Open server on startup"), "webserver/startonload", false, nullptr},
    };
    for (const auto& check : checks) {
        auto* box = new QCheckBox(tr(check.text));
        if (check.toolTip)
            box->setToolTip(tr(check.toolTip));
        addSettingsRow(grid, tr(check.label), box);
        bindCheck(box, QString::fromLatin1(check.key), check.fallback);
    }
    auto portBox = [this] {
        auto* box = new QSpinBox;
        box->setRange(0, 65535);
        box->setSingleStep(100);
        box->setSpecialValueText(tr("Auto"));
        return box;
    };
    QSpinBox* port = portBox();
    addSettingsRow(grid, tr("Port:"), port);
    bindSpin(port, QStringLiteral("webserver/port"), 0);
    auto* ssl = new QCheckBox(tr("Enabled"));
    addSettingsRow(grid, tr("HTTPS Server:"), ssl);
    QSpinBox* sslPort = portBox();
    sslPort->setEnabled(false);
    connect(ssl, &QCheckBox::toggled, sslPort, &QWidget::setEnabled);
    addSettingsRow(grid, tr("SSL Port:"), sslPort);
    bindCheck(ssl, QStringLiteral("webserver/enablessl"), false);
    bindSpin(sslPort, QStringLiteral("webserver/portssl"), 0);
    return group;
}

QGroupBox* DialogSettings::createRemappingSettingsBox()
{
    QGridLayout* grid = nullptr;
    QGroupBox* group = settingsGroup(tr("Image Settings"), grid);
    auto* filter = new QComboBox;
    filter->setObjectName(QStringLiteral("image/filter"));
    const char* const filters[] = {"Box",      "Triangle",      "Hermite",        "Hanning",         "Hamming",  "Blackman",
                                   "Gaussian Blurry", "Gaussian Sharp", "Quadratic", "Cubic",   "Catmull-Rom", "Mitchell",
                                   "Lanczos2", "Lanczos3",      "Blackman/Bessel", "Blackman/sinc"};
    for (int i = 0; i < 16; ++i)
        filter->addItem(tr(filters[i]), i + 1);
    addSettingsRow(grid, tr("Interpolation Filter:"), filter);
    bindings.append({[filter] {
                         const int index = filter->findData(ZqSettings().value(QStringLiteral("image/filter"), 12).toInt());
                         filter->setCurrentIndex(index < 0 ? 0 : index);
                     },
                     [filter] {
                         if (filter->currentData().toInt() > 0)
                             ZqSettings().setValue(QStringLiteral("image/filter"), filter->currentData().toInt());
                     }});
    auto* antialias = new QCheckBox(tr("Dynamic Kernel/Anti Aliasing"));
    antialias->setToolTip(tr("Adapt filter kernel size to match size change while remapping to avoid aliasing."));
    addSettingsRow(grid, QString(), antialias);
    bindCheck(antialias, QStringLiteral("image/antialiasing"), true);

    memory = new QSpinBox;
    memory->setObjectName(general(QStringLiteral("memory")));
    memory->setRange(50, 9999999);
    memory->setSingleStep(100);
    addSettingsRow(grid, tr("Memory Size Hint:"), sideBySide({memory, new QLabel(tr("MB"))}));
    // 300 is the stored form of the default cache size.
    bindings.append({[this] {
                         cacheSizeDefault = ZqTiledImageManager::defaultCacheSize();
                         const int stored = ZqSettings().value(general(QStringLiteral("memory")), 300).toInt();
                         memory->setValue(stored == 300 ? cacheSizeDefault : stored);
                     },
                     [this] {
                         if (memory->value() == cacheSizeDefault)
                             ZqSettings().remove(general(QStringLiteral("memory")));
                         else
                             ZqSettings().setValue(general(QStringLiteral("memory")), memory->value());
                     }});
    const struct {
        const char* label;
        const char* text;
        const char* name;
        bool fallback;
        const char* toolTip;
    } checks[] = {
        {QT_TR_NOOP("Image Update:"), QT_TR_NOOP("Automatic reload"), "autoreload", true,
         QT_TR_NOOP("Automatically reload images which have been edited outside of Vistrel")},
        {QT_TR_NOOP("Output:"), QT_TR_NOOP("Save TIFF files compressed"), "compresstiff", false, nullptr},
        {"", QT_TR_NOOP("Save TIFF as strip"), "striptiff", false,
         QT_TR_NOOP("This will disable multiresolution, but is a more compatible file and smaller file size.")},
    };
    for (const auto& check : checks) {
        auto* box = new QCheckBox(tr(check.text));
        if (check.toolTip)
            box->setToolTip(tr(check.toolTip));
        addSettingsRow(grid, *check.label ? tr(check.label) : QString(), box);
        bindCheck(box, general(QString::fromLatin1(check.name)), check.fallback);
    }

    auto* maxWidth = new QSpinBox;
    maxWidth->setRange(1000, 999999);
    maxWidth->setSingleStep(100);
    maxWidth->setSuffix(QStringLiteral(" px"));
    maxWidth->setToolTip(tr("This is the maximum size Google Street View allows to upload. The current offical limit is %L1px × %L2px")
                             .arg(12000)
                             .arg(6000));
    addSettingsRow(grid, tr("Street View Upload:"), sideBySide({maxWidth, new QLabel(tr("Max image width"))}));
    bindSpinRemovingDefault(maxWidth, QStringLiteral("streetview/maxwidth"), 12000);
    auto* requests = new QSpinBox;
    requests->setRange(1, 600);
    requests->setToolTip(tr("Vistrel spreads its requests to Google Street View so that no more than this number are "
                            "sent per minute. Lower it if Google reports that too many requests were sent. The default is %1.")
                             .arg(25));
    addSettingsRow(grid, QString(), sideBySide({requests, new QLabel(tr("Max requests per minute"))}));
    bindSpinRemovingDefault(requests, QStringLiteral("streetview/requestlimit"), 25);

    auto* map = new QComboBox;
    addDefaultMapItems(map);
    addSettingsRow(grid, tr("Default Map:"), map);
    map->setObjectName(QStringLiteral("floorplaneditor/defaultmap"));
    bindings.append({[map] {
                         map->setCurrentIndex(map->findData(
                             ZqSettings().value(QStringLiteral("floorplaneditor/defaultmap"), QStringLiteral("default/roadmap")).toString()));
                     },
                     [map] { ZqSettings().setValue(QStringLiteral("floorplaneditor/defaultmap"), map->currentData().toString()); }});
    return group;
}

QGroupBox* DialogSettings::createFFmpegSettingsBox()
{
    QGridLayout* grid = nullptr;
    QGroupBox* group = settingsGroup(tr("FFmpeg Settings"), grid);
    auto* executable = new QLineEdit;
    addSettingsRow(grid, tr("Executable:"), pathRow(executable, tr("Select FFmpeg Executable"), false));
    grid->itemAtPosition(grid->rowCount() - 1, 1)->widget()->setMinimumWidth(360);
    bindText(executable, QStringLiteral("ffmpeg/executable"), QString());
    auto* more = new QLabel(tr("For more information on FFmpeg click <a href=\"%1\">here</a>!")
                                .arg(QStringLiteral("https://ffmpeg.org/documentation.html")));
    more->setOpenExternalLinks(true);
    grid->addWidget(more, grid->rowCount(), 0, 1, 3);
    return group;
}

QGroupBox* DialogSettings::createExifSettingsBox()
{
    QGridLayout* grid = nullptr;
    QGroupBox* group = settingsGroup(tr("Import image metadata to User Data"), grid);
    grid->setColumnStretch(2, 0);
    grid->setColumnStretch(3, 1);
    grid->addWidget(new QLabel(tr("Exif")), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(tr("XMP")), 0, 2, Qt::AlignHCenter);
    metaDataFields = {
        {tr("Title"), QStringLiteral("title"), true, true},
        {tr("Description"), QStringLiteral("description"), true, true},
        {tr("Author"), QStringLiteral("artist"), true, true},
        {tr("Date & Time"), QStringLiteral("datetime"), true, true},
        {tr("Copyright"), QStringLiteral("copyright"), true, true},
        {tr("Source"), QStringLiteral("source"), false, true},
        {tr("GPS"), QStringLiteral("gps"), true, true},
        {tr("Ricoh Theta"), QStringLiteral("theta"), true, false},
        {tr("Google Photo Sphere"), QStringLiteral("googlepano"), false, true},
        {tr("IPTC Subject"), QStringLiteral("tags"), false, true},
    };
    for (int i = 0; i < metaDataFields.size(); ++i) {
        const ImageMetaDataField& field = metaDataFields.at(i);
        grid->addWidget(new QLabel(tr("%1:").arg(field.label)), i + 1, 0, Qt::AlignRight | Qt::AlignVCenter);
        if (field.exif) {
            grid->addWidget(field.exif, i + 1, 1, Qt::AlignHCenter);
            bindCheck(field.exif, QStringLiteral("zqimage/exif/read%1").arg(field.key), true);
        }
        if (field.xmp) {
            grid->addWidget(field.xmp, i + 1, 2, Qt::AlignHCenter);
            bindCheck(field.xmp, QStringLiteral("zqimage/xmp/read%1").arg(field.key), true);
        }
    }
    return group;
}

QGroupBox* DialogSettings::createSkinEditorSettingsGroupBox()
{
    auto* group = new QGroupBox(tr("Skin Editor Settings"));
    auto* grid = new QGridLayout(group);
    auto* remember = new QCheckBox(tr("Remember open properties panels"));
    grid->addWidget(remember, 0, 1);
    bindCheck(remember, QStringLiteral("skineditor/rememberpropertiesopen"), false);
    grid->addItem(new QSpacerItem(10, 10), 2, 0);
    grid->addWidget(new QLabel(tr("Live Preview Sizes:")), 3, 0, Qt::AlignTop | Qt::AlignRight);

    previewSizeTable = new QTableWidget(0, 2);
    previewSizeTable->setObjectName(QStringLiteral("skineditor/skinpreviewsizes_new"));
    previewSizeTable->setHorizontalHeaderLabels({tr("Description"), tr("Size")});
    previewSizeTable->verticalHeader()->hide();
    previewSizeTable->setColumnWidth(0, 250);
    previewSizeTable->horizontalHeader()->setStretchLastSection(true);
    previewSizeTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    previewSizeTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(previewSizeTable, &QTableWidget::cellDoubleClicked, this, &DialogSettingsCommon::editPreviewSize);
    connect(previewSizeTable, &QTableWidget::itemSelectionChanged, this, &DialogSettingsCommon::previewSizesSelectionChanged);
    QPushButton* add = formButton(QStringLiteral(":/images/actions/add.png"), tr("Add Preview Size"), QStringLiteral("+"));
    connect(add, &QPushButton::pressed, this, &DialogSettingsCommon::addPreviewSize);
    previewSizeDeleteButton = formButton(QStringLiteral(":/images/actions/remove.png"), tr("Delete Preview Size(s)"), QString(QChar(0x2212)));
    previewSizeDeleteButton->setEnabled(false);
    connect(previewSizeDeleteButton, &QPushButton::pressed, this, &DialogSettingsCommon::deletePreviewSizes);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(previewSizeTable);
    tableRow->addWidget(add, 0, Qt::AlignTop);
    tableRow->addWidget(previewSizeDeleteButton, 0, Qt::AlignTop);
    tableRow->addStretch(1);
    grid->addLayout(tableRow, 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    bindings.append({[this] { fillPreviewSizes(ZqSettings().value(QStringLiteral("skineditor/skinpreviewsizes_new")).toStringList()); },
                     [this] { ZqSettings().setValue(QStringLiteral("skineditor/skinpreviewsizes_new"), previewSizeEntries()); }});
    return group;
}

QGroupBox* DialogSettings::createAdvancedSettingsBox()
{
    auto* group = new QGroupBox(tr("Advanced Settings"));
    auto* outer = new QVBoxLayout(group);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setColumnStretch(1, 1);
    const struct {
        const char* caption;
        const char* text;
        const char* key;
        bool fallback;
        bool inverted;
        const char* toolTip;
    } checks[] = {
        {QT_TR_NOOP("Input Preview:"), QT_TR_NOOP("Replace image on drop"), "input/addnewnodeondrop", true, true,
         QT_TR_NOOP("If deselected, a new node will be added.")},
        {QT_TR_NOOP("Output:"), QT_TR_NOOP("Confirm overwrite"), "ignoremessage/outputoverwrite", false, true, nullptr},
        {nullptr, QT_TR_NOOP("Open after creation"), "export/openaftercreate", true, false, nullptr},
        {nullptr, QT_TR_NOOP("Save project before output"), "output/forceprojectfile", true, false, nullptr},
        {nullptr, QT_TR_NOOP("Use width/Pi as output factor"), "general/usepioutput", false, false, nullptr},
        {QT_TR_NOOP("Remapping:"), QT_TR_NOOP("Use width/Pi as conversion factor"), "general/usepiconvert", true, false, nullptr},
        {nullptr, QT_TR_NOOP("Cache remapped cube faces"), "output/cacheremapcube", false, false, nullptr},
        {QT_TR_NOOP("Patch:"), QT_TR_NOOP("Open external editor after extraction"), "patch/openeditor", true, false, nullptr},
        {QT_TR_NOOP("Toolbar:"), QT_TR_NOOP("Small icons"), "toolbar/smallicons", false, false, nullptr},
        {QT_TR_NOOP("Tour Browser:"), QT_TR_NOOP("Show internal node ID"), "tourbrowser/shownodeid", false, false, nullptr},
        {nullptr, QT_TR_NOOP("Use filter for map pins && ghost hotspots"), "tourbrowser/filterhotspots", true, false, nullptr},
        {nullptr, QT_TR_NOOP("Show map labels in tour browser && map"), "tourbrowser/maplabels", false, false, nullptr},
        {QT_TR_NOOP("File Dialogs:"), QT_TR_NOOP("Use native dialogs"), "general/nativedialogs", true, false, nullptr},
        {QT_TR_NOOP("Viewer:"), QT_TR_NOOP("Invert mouse wheel"), "viewer/invertwheel", false, false, nullptr},
    };
    int row = 0;
    for (const auto& check : checks) {
        if (check.caption)
            grid->addWidget(new QLabel(tr(check.caption)), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QCheckBox(tr(check.text));
        if (check.toolTip)
            box->setToolTip(tr(check.toolTip));
        grid->addWidget(box, row++, 1);
        bindCheck(box, QString::fromLatin1(check.key), check.fallback, check.inverted);
        if (QLatin1String(check.key) == QLatin1String("toolbar/smallicons"))
            smallIcons = box;
    }
    auto* apiKey = new QLineEdit;
    grid->addWidget(new QLabel(tr("Google Maps/Places API Key:")), row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(apiKey, row++, 1);
    bindText(apiKey, general(QStringLiteral("google_api_key")), QString());
    auto* reset = new QPushButton(tr("Reset Warnings"));
    connect(reset, &QPushButton::clicked, this, &DialogSettings::resetWarnings);
    grid->addWidget(new QLabel(tr("Warning Dialogs:")), row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(sideBySide({reset}), row++, 1);
    grid->setRowStretch(row, 1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return group;
}

void DialogSettings::updateDataToUI()
{
    restoreGeometry(ZqSettings().value(QStringLiteral("dlgsettings/geometry")).toByteArray());
    for (const Binding& binding : std::as_const(bindings))
        binding.fill();
}

void DialogSettings::updateUIToData()
{
    ZqSettings().setValue(QStringLiteral("dlgsettings/geometry"), saveGeometry());
    for (int i = 0; i < bindings.size(); ++i) {
        // After the language and theme messages, before the first key of the later pages.
        if (i == laterPagesStart
            && smallIcons->isChecked() != ZqSettings().value(QStringLiteral("toolbar/smallicons"), false).toBool())
            restartMessage(tr("You need to restart the application to see the changed icon size."));
        bindings.at(i).write();
    }
    ZqSettings().sync();
}

void DialogSettings::saveAndClose()
{
    updateUIToData();
    if (shortcuts)
        shortcuts->writeShortcutsToRegistry();
    ZqImage::setupDefaults();
    accept();
}

void DialogSettings::reject()
{
    if (shortcuts) {
        shortcuts->updateShortcutsFromRegistry();
        // The registry re-applies stored bindings only; an entry changed on the
        // page that had none stored would keep its change.
        for (auto it = shortcutsAtStart.cbegin(); it != shortcutsAtStart.cend(); ++it) {
            if (ShortcutItem* item = shortcuts->shortcutItem(it.key())) {
                item->keySequence = it.value().first;
                item->key = it.value().second;
            }
        }
    }
    QDialog::reject();
}

void DialogSettings::additionalDirectories()
{
    const bool vr = sender() && sender() == additionalVrSkinsButton;
    QStringList& target = vr ? additionalVrSkinDirs : additionalSkinDirs;
    QDialog editor;
    editor.setWindowTitle(vr ? tr("Additional VR Skins Directories") : tr("Additional Skins Directories"));
    editor.setFixedSize(300, 300);
    auto* layout = new QVBoxLayout(&editor);
    auto* row = new QHBoxLayout;
    auto* list = new AdditionalDirsList(&editor);
    list->emptyText = tr("Drag folders here.");
    list->addListItems(target);
    row->addWidget(list);
    auto* column = new QVBoxLayout;
    QPushButton* pick = formButton(QStringLiteral(":/images/outline/folder.png"), tr("Select Folder"));
    QPushButton* trash = formButton(QStringLiteral(":/images/outline/trash.png"), tr("Remove Folder"), tr("Remove"));
    trash->setEnabled(false);
    column->addWidget(pick);
    column->addWidget(trash);
    column->addStretch(1);
    row->addLayout(column);
    layout->addLayout(row);
    layout->addSpacing(5);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &editor);
    connect(buttons, &QDialogButtonBox::accepted, &editor, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &editor, &QDialog::reject);
    layout->addWidget(buttons);
    connect(pick, &QPushButton::clicked, this, [this, list] {
        QString folder = QFileDialog::getExistingDirectory(
            this, tr("Add Folder"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            fileDialogOptions() | QFileDialog::ShowDirsOnly);
        if (folder.isEmpty())
            return;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        list->addListItem(folder);
    });
    connect(list, &QListWidget::itemSelectionChanged, trash, [list, trash] { trash->setEnabled(!list->selectedItems().isEmpty()); });
    connect(trash, &QPushButton::clicked, list, [list] { delete list->currentItem(); });
    if (editor.exec() != QDialog::Accepted)
        return;
    target = list->paths();
}

void DialogSettings::resetWarnings()
{
    ZqSettings().remove(QStringLiteral("ignoremessage"));
}

void DialogSettings::slotCheckUpdatesBeta(bool checked)
{
    if (!checked)
        return;
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    if (held & Qt::ShiftModifier) {
        const QString key = QStringLiteral("versioncheck/url_v%1").arg(QStringLiteral(VISTREL_APP_MAJOR_VERSION));
        bool ok = false;
        const QString url = QInputDialog::getText(this, tr("Change AppCast Feed"), tr("URL:"), QLineEdit::Normal,
                                                  ZqSettings().value(key).toString(), &ok);
        if (ok) {
            if (url.isEmpty())
                ZqSettings().remove(key);
            else
                ZqSettings().setValue(key, url);
        }
    }
    if (held & Qt::AltModifier) {
        QCoreApplication::setOrganizationDomain(QStringLiteral(VISTREL_ORGANIZATION_DOMAIN));
        const bool perVersion = QMessageBox::question(this, tr("Split config"), tr("Store Application settings per version?"),
                                                      QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
        ZqSettings().setValue(QStringLiteral("settingsfile/includeversion"), perVersion);
        ZqSettings().sync();
        if (perVersion)
            QCoreApplication::setOrganizationDomain(QStringLiteral("v%1.").arg(QCoreApplication::applicationVersion())
                                                    + QStringLiteral(VISTREL_ORGANIZATION_DOMAIN));
    }
}
