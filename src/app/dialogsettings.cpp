#include "dialogsettings.h"

#include "app/appresources.h"
#include "htmltemplate/htmltemplate.h"
#include "skin/skin.h"
#include "zqapplication/zqapplication.h"
#include "zqimage.h"
#include "zqsettings.h"
#include "zqtiledimagemanager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

QString general(const QString& name)
{
    return QStringLiteral("general/%1").arg(name);
}

QWidget* page(QWidget* parent, const QString& title, QGridLayout*& grid)
{
    auto* widget = new QWidget(parent);
    auto* outer = new QGridLayout(widget);
    auto* group = new QGroupBox(title, widget);
    grid = new QGridLayout(group);
    outer->addWidget(group, 0, 0);
    outer->setRowStretch(1, 1);
    return widget;
}

void addRow(QGridLayout* grid, const QString& label, QWidget* widget)
{
    const int row = grid->rowCount();
    if (!label.isEmpty())
        grid->addWidget(new QLabel(label), row, 0, Qt::AlignRight);
    grid->addWidget(widget, row, 1);
}

} // namespace

DialogSettings::DialogSettings(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Preferences"));
    tabs = new QTabWidget(this);
    tabs->addTab(createGeneralPage(), tr("General"));
    tabs->addTab(createFilesPage(), tr("Files"));
    tabs->addTab(createWebServerPage(), tr("Web Server"));
    tabs->addTab(createImagesPage(), tr("Images"));
    tabs->addTab(createFfmpegPage(), tr("FFmpeg"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DialogSettings::saveAndClose);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogSettings::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
    updateDataToUI();
}

void DialogSettings::bindCheck(QCheckBox* box, const QString& key, bool fallback)
{
    bindings.append({[=] { box->setChecked(ZqSettings().value(key, fallback).toBool()); },
                     [=] { ZqSettings().setValue(key, box->isChecked()); }});
}

void DialogSettings::bindSpin(QSpinBox* box, const QString& key, int fallback)
{
    bindings.append({[=] { box->setValue(ZqSettings().value(key, fallback).toInt()); },
                     [=] { ZqSettings().setValue(key, box->value()); }});
}

void DialogSettings::bindText(QLineEdit* edit, const QString& key, const QString& fallback)
{
    bindings.append({[=] { edit->setText(ZqSettings().value(key, fallback).toString()); },
                     [=] { ZqSettings().setValue(key, edit->text()); }});
}

void DialogSettings::bindFolder(QLineEdit* edit, const QString& key, const std::function<QString()>& defaultFolder)
{
    bindings.append({[=] { edit->setText(QDir::toNativeSeparators(defaultFolder())); },
                     [=] {
                         const QString text = QDir::fromNativeSeparators(edit->text());
                         if (text != defaultFolder())
                             ZqSettings().setValue(key, text);
                     }});
}

QWidget* DialogSettings::folderRow(QLineEdit* edit, const QString& caption)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    auto* open = new QPushButton(QIcon(QStringLiteral(":/images/outline/folder.png")), QString(), row);
    connect(open, &QPushButton::clicked, this, [this, edit, caption] {
        const QString folder = QFileDialog::getExistingDirectory(this, caption, edit->text());
        if (!folder.isEmpty())
            edit->setText(QDir::toNativeSeparators(folder));
    });
    layout->addWidget(open);
    return row;
}

QList<QPair<QString, QString>> DialogSettings::findLanguages()
{
    QList<QPair<QString, QString>> languages{{QString(), tr("System Default")},
                                             {QStringLiteral("en"), QStringLiteral("English")}};
    const QString folder = ZqSettings().value(general(QStringLiteral("languagepath")), QStringLiteral(":/translations")).toString();
    for (const QString& file : QDir(folder).entryList({QStringLiteral("vistrel_*.qm")}, QDir::Files, QDir::Name)) {
        const QString code = file.mid(8, file.size() - 11);
        QTranslator translator;
        QString name = QLocale(code).nativeLanguageName();
        if (translator.load(file, folder)) {
            const QString own = translator.translate("CurrentLanguage", "English");
            if (!own.isEmpty())
                name = own;
        }
        if (code != QLatin1String("en"))
            languages.append({code, name});
    }
    return languages;
}

QWidget* DialogSettings::createGeneralPage()
{
    QGridLayout* grid = nullptr;
    QWidget* widget = page(this, tr("General Settings"), grid);
    language = new QComboBox;
    for (const auto& entry : findLanguages())
        language->addItem(entry.second, entry.first);
    addRow(grid, tr("Language:"), language);
    bindings.append({[this] {
                         const int index = language->findData(ZqSettings().value(general(QStringLiteral("language"))).toString());
                         language->setCurrentIndex(index < 0 ? 0 : index);
                     },
                     [this] {
                         const QString code = language->currentData().toString();
                         if (code == ZqSettings().value(general(QStringLiteral("language"))).toString())
                             return;
                         ZqSettings().setValue(general(QStringLiteral("language")), code);
                         // Shown without waiting: OK goes on closing the preferences.
                         auto* box = new QMessageBox(QMessageBox::Information, tr("Language"),
                                                     tr("The language will change when the application is restarted."),
                                                     QMessageBox::Ok, parentWidget());
                         box->setAttribute(Qt::WA_DeleteOnClose);
                         box->open();
                     }});

    units = new QComboBox;
    units->addItem(tr("Metric"), 0);
    units->addItem(tr("Imperial"), 1);
    addRow(grid, tr("Units:"), units);
    bindings.append({[this] {
                         const int fallback = QLocale::system().measurementSystem() == QLocale::MetricSystem ? 0 : 1;
                         units->setCurrentIndex(units->findData(ZqSettings().value(general(QStringLiteral("units")), fallback).toInt()));
                     },
                     [this] { ZqSettings().setValue(general(QStringLiteral("units")), units->currentData().toInt()); }});

    auto* themes = new QWidget;
    auto* themeRow = new QHBoxLayout(themes);
    themeRow->setContentsMargins(0, 0, 0, 0);
    dark = new QRadioButton(tr("Dark"));
    light = new QRadioButton(tr("Light"));
    system = new QRadioButton(tr("System"));
    for (QRadioButton* button : {dark, light, system})
        themeRow->addWidget(button);
    themeRow->addStretch();
    addRow(grid, tr("Theme:"), themes);
    bindings.append({[this] {
                         const bool isDark = ZqSettings().value(general(QStringLiteral("darktheme")), true).toBool();
                         const bool isSystem = ZqSettings().value(general(QStringLiteral("systemtheme")), false).toBool();
                         (isSystem ? system : isDark ? dark : light)->setChecked(true);
                     },
                     [this] {
                         ZqSettings().setValue(general(QStringLiteral("darktheme")), dark->isChecked());
                         ZqSettings().setValue(general(QStringLiteral("systemtheme")), system->isChecked());
                     }});

    auto* welcome = new QCheckBox(tr("Show on startup"));
    addRow(grid, tr("Welcome Screen:"), welcome);
    bindCheck(welcome, general(QStringLiteral("welcomescreen")), true);
    auto* updates = new QCheckBox(tr("Check for updates every 7 days"));
    auto* beta = new QCheckBox(tr("Include beta versions"));
    addRow(grid, tr("Updates:"), updates);
    addRow(grid, QString(), beta);
    connect(updates, &QCheckBox::toggled, beta, &QWidget::setEnabled);
    bindCheck(updates, QStringLiteral("versioncheck/enabled"), true);
    bindCheck(beta, QStringLiteral("versioncheck/enabledbeta"), false);
    auto* interval = new QSpinBox;
    interval->setRange(0, 99);
    interval->setSuffix(tr("min"));
    interval->setSpecialValueText(tr("never"));
    addRow(grid, tr("Backup Interval:"), interval);
    bindSpin(interval, general(QStringLiteral("autobackupinterval")), 5);
    auto* count = new QSpinBox;
    count->setRange(1, 99);
    addRow(grid, tr("Backup Count:"), count);
    bindSpin(count, general(QStringLiteral("autobackupcount")), 10);
    auto* quit = new QCheckBox(tr("Quit with last window closed"));
    addRow(grid, tr("Closing:"), quit);
    bindCheck(quit, general(QStringLiteral("quitlastwindow")), true);
    return widget;
}

QWidget* DialogSettings::createFilesPage()
{
    QGridLayout* grid = nullptr;
    QWidget* widget = page(this, tr("Files Settings"), grid);
    const struct {
        const char* label;
        const char* caption;
        QString key;
        std::function<QString()> folder;
    } folders[] = {
        {QT_TR_NOOP("Default Skins:"), QT_TR_NOOP("Select Default Skins Directory"), general(QStringLiteral("skin/dir")),
         [] { return Skin::defaultSkinDirectory(false).absolutePath(); }},
        {QT_TR_NOOP("Default VR Skins:"), QT_TR_NOOP("Select Default VR Skins Directory"), general(QStringLiteral("skin/vrdir")),
         [] { return Skin::defaultSkinDirectory(true).absolutePath(); }},
        {QT_TR_NOOP("Skin Components:"), QT_TR_NOOP("Select Default Skin Components Directory"),
         general(QStringLiteral("skin/componentsdir")), [] { return Skin::defaultSkinComponentsDirectory().absolutePath(); }},
        {QT_TR_NOOP("HTML Templates:"), QT_TR_NOOP("Select Default HTML Templates Directory"), general(QStringLiteral("html/dir8")),
         [] { return HtmlTemplate::defaultDirectory(QString()).absolutePath(); }},
        {QT_TR_NOOP("Output Templates:"), QT_TR_NOOP("Select Default Output Templates Directory"),
         general(QStringLiteral("outputtemplatedir8")),
         [] { return zqApp ? zqApp->defaultOutputTemplateDirectory().absolutePath() : QString(); }},
    };
    for (const auto& folder : folders) {
        auto* edit = new QLineEdit;
        addRow(grid, tr(folder.label), folderRow(edit, tr(folder.caption)));
        bindFolder(edit, folder.key, folder.folder);
    }
    auto* patchName = new QLineEdit;
    addRow(grid, tr("Default Patch Name:"), patchName);
    bindText(patchName, QStringLiteral("patch/defaultname"), QString());
    auto* outputFolder = new QLineEdit;
    addRow(grid, tr("Default Folder:"), outputFolder);
    bindText(outputFolder, general(QStringLiteral("outputfolder")), QStringLiteral("output"));
    auto* outputFile = new QLineEdit;
    addRow(grid, tr("Default Filename:"), outputFile);
    bindText(outputFile, general(QStringLiteral("outputfile")), QStringLiteral("pano"));
    return widget;
}

QWidget* DialogSettings::createWebServerPage()
{
    QGridLayout* grid = nullptr;
    QWidget* widget = page(this, tr("Web Server Settings"), grid);
    const struct {
        const char* text;
        const char* key;
        bool fallback;
    } checks[] = {
        {QT_TR_NOOP("Use the web server to open HTML output"), "webserver/enabled", true},
        {QT_TR_NOOP("Listen on the local address only"), "webserver/localonly", true},
        {QT_TR_NOOP("Start the web server when a project opens"), "webserver/startonload", false},
        {QT_TR_NOOP("Enable HTTPS"), "webserver/enablessl", false},
        {QT_TR_NOOP("Show script errors in the page"), "webserver/dev_error_overlay", true},
    };
    for (const auto& check : checks) {
        auto* box = new QCheckBox(tr(check.text));
        addRow(grid, QString(), box);
        bindCheck(box, QString::fromLatin1(check.key), check.fallback);
    }
    for (const auto& port : {std::pair{QT_TR_NOOP("Port:"), "webserver/port"}, std::pair{QT_TR_NOOP("HTTPS Port:"), "webserver/portssl"}}) {
        auto* box = new QSpinBox;
        box->setRange(0, 65535);
        box->setSpecialValueText(tr("automatic"));
        addRow(grid, tr(port.first), box);
        bindSpin(box, QString::fromLatin1(port.second), 0);
    }
    return widget;
}

QWidget* DialogSettings::createImagesPage()
{
    QGridLayout* grid = nullptr;
    QWidget* widget = page(this, tr("Image Settings"), grid);
    auto* antialias = new QCheckBox(tr("Dynamic Kernel/Anti Aliasing"));
    addRow(grid, QString(), antialias);
    bindCheck(antialias, QStringLiteral("image/antialiasing"), true);
    memory = new QSpinBox;
    memory->setRange(50, 9999999);
    memory->setSingleStep(100);
    memory->setSuffix(QStringLiteral(" MB"));
    addRow(grid, tr("Memory Size Hint:"), memory);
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
        const char* text;
        const char* name;
        bool fallback;
    } checks[] = {
        {QT_TR_NOOP("Automatic reload"), "autoreload", true},
        {QT_TR_NOOP("Save TIFF files compressed"), "compresstiff", false},
        {QT_TR_NOOP("Save TIFF as strip"), "striptiff", false},
    };
    for (const auto& check : checks) {
        auto* box = new QCheckBox(tr(check.text));
        addRow(grid, QString(), box);
        bindCheck(box, general(QString::fromLatin1(check.name)), check.fallback);
    }
    return widget;
}

QWidget* DialogSettings::createFfmpegPage()
{
    QGridLayout* grid = nullptr;
    QWidget* widget = page(this, tr("FFmpeg Settings"), grid);
    auto* executable = new QLineEdit;
    addRow(grid, tr("FFmpeg Executable:"), executable);
    bindText(executable, QStringLiteral("ffmpeg/executable"), QStringLiteral("ffmpeg"));
    return widget;
}

void DialogSettings::updateDataToUI()
{
    for (const Binding& binding : std::as_const(bindings))
        binding.fill();
}

void DialogSettings::updateUIToData()
{
    for (const Binding& binding : std::as_const(bindings))
        binding.write();
    ZqSettings().sync();
}

void DialogSettings::saveAndClose()
{
    updateUIToData();
    if (zqApp)
        zqApp->shortcuts.writeShortcutsToRegistry();
    ZqImage::setupDefaults();
    accept();
}

void DialogSettings::reject()
{
    if (zqApp)
        zqApp->shortcuts.updateShortcutsFromRegistry();
    QDialog::reject();
}
