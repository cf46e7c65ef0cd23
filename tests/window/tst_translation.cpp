// Qt's own texts in Russian from Qt's catalogue whatever the system's language, and English as
// before when the catalogue cannot be had.
#include "window/translation.h"

#include <memory>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// A field's context menu as the user reads it: no accelerator marks, no shortcuts.
QStringList fieldMenu() {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    return texts;
}

QStringList dialogButtons() {
    const QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    return {box.button(QDialogButtonBox::Save)->text(),
            box.button(QDialogButtonBox::Cancel)->text()};
}

const QStringList EnglishMenu{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
const QStringList EnglishButtons{"Save", "Cancel"};

} // namespace

class TestTranslation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // CTest starts this test in a German locale: a catalogue chosen by the system's language
        // would be the wrong one.
        QVERIFY2(QLocale::system().language() != QLocale::Russian,
                 "run this test in a system language other than Russian");
        QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                               QStringLiteral("/qtbase_ru.qm")),
                 "Qt's Russian catalogue is missing: install qt6-translations-l10n");
        QVERIFY(m_scratch.isValid());
        QVERIFY(QDir(m_scratch.path()).mkdir(QStringLiteral("empty")));
        QFile garbage(m_scratch.filePath(QStringLiteral("qtbase_ru.qm")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a Qt catalogue");
    }

    void texts_data() {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("Qt's catalogue")
            << QLibraryInfo::path(QLibraryInfo::TranslationsPath) << true
            << QStringList{"Отменить действие", "Повторить действие", "Вырезать",
                           "Копировать",        "Вставить",           "Удалить",
                           "Выделить всё"}
            << QStringList{"Сохранить", "Отмена"};
        QTest::newRow("no such folder") << m_scratch.filePath(QStringLiteral("absent")) << false
                                        << EnglishMenu << EnglishButtons;
        QTest::newRow("folder without it") << m_scratch.filePath(QStringLiteral("empty")) << false
                                           << EnglishMenu << EnglishButtons;
        QTest::newRow("unreadable catalogue")
            << m_scratch.path() << false << EnglishMenu << EnglishButtons;
    }
    void texts() {
        QFETCH(QString, directory);
        QFETCH(bool, installed);
        QFETCH(QStringList, menu);
        QFETCH(QStringList, buttons);
        const std::unique_ptr<QTranslator> translator(installQtTranslation(directory));
        QCOMPARE(translator != nullptr, installed);
        QCOMPARE(fieldMenu(), menu);
        QCOMPARE(dialogButtons(), buttons);
    }

    // Removing the catalogue again (the translator's end) brings back Qt's English.
    void cleanup() { QCOMPARE(fieldMenu(), EnglishMenu); }

private:
    QTemporaryDir m_scratch;
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
