#include "vistreltest.h"

#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"
#include "zqtranslations/translationstable.h"
#include "zqtranslations/zqlanguageselector.h"
#include "zqtranslations/zqprojecttranslationspanel.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

struct Fixture
{
    Fixture()
    {
        controller = QSharedPointer<ZqPanoProjectController>::create();
        const auto project = controller->project();
        project->setMasterNode(ZqPanoramaNodeSPtr::create(project.data(), QStringLiteral("master")));
        project->setProjectFilename(dir.filePath(QStringLiteral("tour.vsrt")));
        project->projectSettings()->translation.language = QStringLiteral("de");
        project->projectSettings()->translation.path = QStringLiteral("translations");
        folder = dir.filePath(QStringLiteral("translations"));
        QDir().mkpath(folder);
        writeText(folder + QStringLiteral("/de.po"), QStringLiteral("msgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n"));
        writeText(folder + QStringLiteral("/fr_FR.po"), QStringLiteral("msgid \"A\"\nmsgstr \"a\"\n"));
    }
    QSharedPointer<VsrPanoramaProject> project() const { return controller->project(); }

    QTemporaryDir dir;
    QString folder;
    QSharedPointer<ZqPanoProjectController> controller;
};

QStringList column(QTableWidget& table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts.append(table.item(row, column)->text());
    return texts;
}

void screenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QCoreApplication::processEvents();
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

} // namespace

// The translations table and the project translations panel.
class TestTranslationsTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsFollowTheFolder();
    void editsAreUndoable();
    void defaultTitles_data();
    void defaultTitles();
    void panel();
};

void TestTranslationsTable::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestTranslationsTable::rowsFollowTheFolder()
{
    Fixture fixture;
    TranslationsTable table(fixture.controller);
    table.setTranslationsFolder(fixture.folder);
    QCOMPARE(column(table, TranslationsTable::ColumnFile),
             (QStringList{TranslationsTable::projectRowKey(), "de.po", "fr_FR.po"}));
    QCOMPARE(column(table, TranslationsTable::ColumnLanguage), (QStringList{"de", "de", "fr-FR"}));
    QCOMPARE(column(table, TranslationsTable::ColumnTitle), (QStringList{"Deutsch", "Deutsch", "français"}));
    QVERIFY(!(table.item(0, TranslationsTable::ColumnEnabled)->flags() & Qt::ItemIsEnabled));
    const ZqProjectSettings* settings = fixture.project()->projectSettings();
    QCOMPARE(settings->translation.available.value(QStringLiteral("fr_FR.po")).toString(), QStringLiteral("fr-FR"));

    // A disabled catalogue that leaves the folder keeps its flag for its return.
    table.editCell(2, TranslationsTable::ColumnEnabled);
    QFile::remove(fixture.folder + QStringLiteral("/fr_FR.po"));
    table.translationsFolderChanged();
    QCOMPARE(table.rowCount(), 2);
    writeText(fixture.folder + QStringLiteral("/fr_FR.po"), QString());
    table.translationsFolderChanged();
    QCOMPARE(table.item(2, TranslationsTable::ColumnEnabled)->checkState(), Qt::Unchecked);

    // Without a folder only the project's own row stays.
    table.setTranslationsFolder(fixture.dir.filePath(QStringLiteral("missing")));
    QCOMPARE(table.rowCount(), 1);
}

void TestTranslationsTable::editsAreUndoable()
{
    Fixture fixture;
    TranslationsTable table(fixture.controller);
    table.setTranslationsFolder(fixture.folder);
    QUndoStack* stack = fixture.controller->undoStack();

    table.editCell(0, TranslationsTable::ColumnEnabled);
    QCOMPARE(stack->count(), 0);
    table.item(1, TranslationsTable::ColumnTitle)->setText(QStringLiteral("Deutsch (Österreich)"));
    QCOMPARE(stack->count(), 1);
    QCOMPARE(fixture.project()->projectSettings()->translation.names.value(QStringLiteral("de.po")).toString(),
             QStringLiteral("Deutsch (Österreich)"));
    // The same text again is no edit.
    table.translationNameEdited(1, QStringLiteral("Deutsch (Österreich)"));
    QCOMPARE(stack->count(), 1);
    table.item(2, TranslationsTable::ColumnEnabled)->setCheckState(Qt::Unchecked);
    QCOMPARE(stack->count(), 2);
    QVERIFY(!fixture.project()->projectSettings()->translation.enabled.value(QStringLiteral("fr_FR.po")).toBool());
    stack->undo();
    stack->undo();
    QCOMPARE(table.item(1, TranslationsTable::ColumnTitle)->text(), QStringLiteral("Deutsch"));
    QCOMPARE(table.item(2, TranslationsTable::ColumnEnabled)->checkState(), Qt::Checked);

    // A new project language shows its name in the project's row.
    ZqProjectSettings changed(*fixture.project()->projectSettings());
    changed.translation.language = QStringLiteral("it");
    fixture.controller->slotModifyProjectSettings(changed);
    QCOMPARE(table.item(0, TranslationsTable::ColumnLanguage)->text(), QStringLiteral("it"));
    QCOMPARE(table.item(0, TranslationsTable::ColumnTitle)->text(), QStringLiteral("italiano"));
}

void TestTranslationsTable::defaultTitles_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::newRow("native") << "de" << "Deutsch";
    QTest::newRow("English") << "en" << "English";
    QTest::newRow("regional") << "pt-BR" << "português";
}

void TestTranslationsTable::defaultTitles()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QCOMPARE(TranslationsTable::getTranslationNameFromCode(code), title);
}

void TestTranslationsTable::panel()
{
    Fixture fixture;
    ZqProjectTranslationsPanel panel(fixture.controller);
    QSignalSpy language(&panel, &ZqProjectTranslationsPanel::languageSelected);
    QSignalSpy settings(&panel, &ZqProjectTranslationsPanel::translationsSettingsChanged);
    QSignalSpy folder(&panel, &ZqProjectTranslationsPanel::translationsFolderChanged);
    // Showing another main language announces it, as a user's choice would.
    panel.languageSelector->setCurLanguage(QStringLiteral("de"));
    QCOMPARE(language.count(), 1);
    language.clear();
    panel.setTranslationsFolder(QStringLiteral("translations"));
    QCOMPARE(panel.translationsTable->rowCount(), 3);
    QCOMPARE(panel.translationsFolderText(), QStringLiteral("translations"));
    panel.hotspotsCheckBox->setChecked(true);
    panel.mediaCheckBox->setChecked(true);
    QCOMPARE(settings.count(), 2);
    panel.languageSelector->mainLanguageBox->setCurrentIndex(
        panel.languageSelector->mainLanguageBox->findData(QStringLiteral("fr")));
    QCOMPARE(language.count(), 1);
    emit panel.folderEdit->editingFinished();
    QCOMPARE(folder.count(), 1);
    panel.languageSelector->setCurLanguage(QStringLiteral("de"));
    panel.resize(620, 330);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    screenshot(&panel, QStringLiteral("translationspanel"));
}

VISTREL_TEST_MAIN(TestTranslationsTable)
#include "tst_translationstable.moc"
