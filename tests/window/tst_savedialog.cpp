// Saving as the teacher names it: the type's extension added to any other ending, the type last
// used offered again, the replace question asked of the name written, the reason and the warning
// box of a failure, the print dialog's folder, and the file list in Russian under any locale.
#include "support/picturemenuwarnings.h"
#include "support/shown_form1.h"
#include "support/temporaryhome.h"
#include "support/whenopen.h"
#include "window/picture/picturemenu.h"
#include "window/picture/savedialog.h"
#include "window/picture/savetypes.h"
#include "window/picture/warningbox.h"
#include "window/translation.h"

#include <memory>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

TemporaryHome home;

const SaveFileType& typeWithId(const char* id) {
    const QString wanted = QString::fromLatin1(id);
    const SaveFileType& type = saveFileTypeWithId(wanted);
    if (type.id != QLatin1StringView(id))
        qFatal("no save type %s", id);
    return type;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useRussianLocale(); }
    void init();
    void cleanup();

    void nameAndChosenTypeGiveTheFile_data();
    void nameAndChosenTypeGiveTheFile();
    void nameWithADotIsSavedWithTheTypeAndTheTypeIsOfferedAgain();
    void replacingIsAskedOfTheNameThatIsWritten();
    void tooLongANameIsSaidSo();
    void warningIsNoWiderThanTheWindow_data();
    void warningIsNoWiderThanTheWindow();
    void printToFileStartsInTheFolderLastSavedTo();
    void fileListIsRussianUnderAnyLocale();

private:
    void typeAndAccept(QFileDialog* dialog, const QString& name);

    std::unique_ptr<ShownForm1> m_form;
    PictureMenu* m_menu = nullptr;
    QStringList m_warnings;
    QTemporaryDir m_files;
};

void TestSaveDialog::init() {
    QSettings().clear();
    m_form = std::make_unique<ShownForm1>();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_warnings.clear();
    m_menu = recordPictureMenuWarnings(*m_form, m_warnings);
    QVERIFY(m_menu);
}

void TestSaveDialog::cleanup() {
    m_form.reset();
}

void TestSaveDialog::typeAndAccept(QFileDialog* dialog, const QString& name) {
    dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(name);
    static_cast<QDialog*>(dialog)->accept();
}

void TestSaveDialog::nameAndChosenTypeGiveTheFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("writtenAs");

    QTest::newRow("a dot") << u"Задача 2.5"_s << u"png"_s << u"Задача 2.5.png"_s << u"png"_s;
    QTest::newRow("two dots") << u"v0=2.5.a=0.5"_s << u"pdf"_s << u"v0=2.5.a=0.5.pdf"_s << u"pdf"_s;
    QTest::newRow("a dot and a space")
        << u"9.1 класс"_s << u"png"_s << u"9.1 класс.png"_s << u"png"_s;
    QTest::newRow("Russian letters, no dot")
        << u"график"_s << u"pdf"_s << u"график.pdf"_s << u"pdf"_s;
    QTest::newRow("a dot at the end") << u"график."_s << u"png"_s << u"график.png"_s << u"png"_s;
    QTest::newRow("the chosen extension") << u"лист.png"_s << u"png"_s << u"лист.png"_s << u"png"_s;
    QTest::newRow("upper-case extension") << u"Лист.PNG"_s << u"png"_s << u"Лист.PNG"_s << u"png"_s;
    QTest::newRow(".pdf typed, PNG chosen")
        << u"лист.pdf"_s << u"png"_s << u"лист.pdf"_s << u"pdf"_s;
    QTest::newRow(".PNG typed, PDF chosen")
        << u"лист.PNG"_s << u"pdf"_s << u"лист.PNG"_s << u"png"_s;
    QTest::newRow("an unknown extension")
        << u"лист.gif"_s << u"png"_s << u"лист.gif.png"_s << u"png"_s;
}

void TestSaveDialog::nameAndChosenTypeGiveTheFile() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, writtenAs);
    const QString folder = u"/школа/9 класс/"_s;
    const SaveTarget target = saveTargetFor(folder + typed, typeWithId(qPrintable(chosen)));
    QCOMPARE(target.path, folder + written);
    QCOMPARE(target.type->id, writtenAs);
    // Settled once, it stays as it is.
    QCOMPARE(saveTargetFor(target.path, *target.type).path, target.path);
}

// Through the real dialog: «Задача 2.5» with the PNG type is a PNG under that name, and after a
// PDF the next dialog offers the PDF type with a .pdf name, also in a window opened later.
void TestSaveDialog::nameWithADotIsSavedWithTheTypeAndTheTypeIsOfferedAgain() {
    const QString folder = m_files.path();
    whenOpen<QFileDialog>(this, [&](QFileDialog* dialog) {
        QVERIFY(dialog->selectedNameFilter().contains(u"*.png"_s));
        typeAndAccept(dialog, QDir(folder).filePath(u"Задача 2.5"_s));
    });
    m_menu->savePicture();
    QCOMPARE(m_warnings, QStringList());
    QVERIFY(contents(QDir(folder).filePath(u"Задача 2.5.png"_s)).startsWith("\x89PNG"));
    QVERIFY(!QFile::exists(QDir(folder).filePath(u"Задача 2.5"_s)));

    whenOpen<QFileDialog>(this, [&](QFileDialog* dialog) {
        dialog->selectNameFilter(typeWithId("pdf").filter);
        emit dialog->filterSelected(typeWithId("pdf").filter);
        typeAndAccept(dialog, QDir(folder).filePath(u"v0=2.5"_s));
    });
    m_menu->savePicture();
    QCOMPARE(m_warnings, QStringList());
    QVERIFY(contents(QDir(folder).filePath(u"v0=2.5.pdf"_s)).startsWith("%PDF"));

    m_form = std::make_unique<ShownForm1>();
    QString offeredFilter;
    QString offeredName;
    whenOpen<QFileDialog>(this, [&](QFileDialog* dialog) {
        offeredFilter = dialog->selectedNameFilter();
        offeredName = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
        dialog->reject();
    });
    m_form->findChild<PictureMenu*>()->savePicture();
    QCOMPARE(offeredFilter, typeWithId("pdf").filter);
    QCOMPARE(offeredName, u"график-скорости.pdf"_s);
}

// The name that gets the extension may already be a file: the dialog's own question comes for
// it, and «No» leaves the file as it was.
void TestSaveDialog::replacingIsAskedOfTheNameThatIsWritten() {
    const QString written = m_files.filePath(u"Задача 2.5.png"_s);
    {
        QFile old(written);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the worksheet's old picture");
    }
    bool asked = false;
    whenOpen<QFileDialog>(this, [&](QFileDialog* dialog) {
        whenOpen<QMessageBox>(this, [&](QMessageBox* question) {
            asked = question->text().contains(u"Задача 2.5.png"_s);
            question->button(QMessageBox::No)->click();
            QTimer::singleShot(0, dialog, &QDialog::reject);
        });
        typeAndAccept(dialog, m_files.filePath(u"Задача 2.5"_s));
    });
    m_menu->savePicture();
    QVERIFY(asked);
    QCOMPARE(contents(written), QByteArray("the worksheet's old picture"));
    QCOMPARE(m_warnings, QStringList());
}

void TestSaveDialog::tooLongANameIsSaidSo() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QString(130, u'ж') + u".png"_s);
    m_menu->setSaveChooser([&](const QString&, const SaveFileType& type) {
        return SaveTarget{path, &type};
    });
    m_menu->savePicture();
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY2(m_warnings.constFirst().endsWith(u"имя файла слишком длинное. Выберите имя короче."_s),
             qPrintable(m_warnings.constFirst()));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestSaveDialog::warningIsNoWiderThanTheWindow_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("cut");
    QTest::newRow("a short path") << u"/tmp/нет/график.png"_s << false;
    QTest::newRow("a long path") << u"/home/учитель/"_s + QString(80, u'ж') + u"/"_s +
                                        QString(80, u'ш') + u"/график.png"_s
                                 << true;
    QTest::newRow("a long name") << QString(150, u'ж') + u".png"_s << true;
}

// The box as it is shown: its width within the window's, a long path cut in its middle with its
// two ends kept, and the whole of it in the details. Qt caps a box at a width that depends on the
// screen, so the text's widest unbroken run is held to the window as well: on a wider screen that
// run alone would set the box's width.
void TestSaveDialog::warningIsNoWiderThanTheWindow() {
    QFETCH(QString, path);
    QFETCH(bool, cut);
    const QString message =
        u"Не удалось сохранить рисунок в файл «%1»: папки «%2» нет. Выберите существующую папку."_s
            .arg(path, QFileInfo(path).path());
    const std::unique_ptr<QMessageBox> box = makeFileWarning(*m_form, message, path);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QVERIFY2(box->width() <= m_form->width(),
             qPrintable(u"%1 > %2"_s.arg(box->width()).arg(m_form->width())));
    // Each run fits the window beside what the box lays out around its text (the icon, the
    // margins, the gaps): Qt breaks a run here to keep the box within its cap, but a wider screen
    // has a wider cap, and there the run would set the box's width.
    const auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
    QVERIFY(label);
    const int besideText = box->width() - label->contentsRect().width();
    const QFontMetrics metrics(label->font());
    for (const QString& run : box->text().split(u' '))
        QVERIFY2(metrics.horizontalAdvance(run) + besideText <= m_form->width(),
                 qPrintable(u"%1: %2 + %3 > %4"_s.arg(run)
                                .arg(metrics.horizontalAdvance(run))
                                .arg(besideText)
                                .arg(m_form->width())));
    QCOMPARE(box->text().contains(u'…'), cut);
    QCOMPARE(box->text().contains(path), !cut);
    if (cut && path.contains(u'ш')) {
        QVERIFY(box->text().contains(u"«/home/учитель/жжж"_s));
        QVERIFY(box->text().contains(u"шшш/график.png»"_s));
    }
    QCOMPARE(box->detailedText(), cut ? path : QString());
}

// Qt's dialog itself, with no printer here but the file: its name box holds the folder last saved
// to and the offered name.
void TestSaveDialog::printToFileStartsInTheFolderLastSavedTo() {
    const QString folder = m_files.filePath(u"листы"_s);
    QVERIFY(QDir().mkpath(folder));
    m_menu->setSaveChooser([&](const QString&, const SaveFileType& type) {
        return SaveTarget{QDir(folder).filePath(u"задача"_s), &type};
    });
    m_menu->savePicture();
    QCOMPARE(m_warnings, QStringList());

    QString offered;
    whenOpen<QPrintDialog>(this, [&](QPrintDialog* dialog) {
        if (auto* name = dialog->findChild<QLineEdit*>(u"filename"_s))
            offered = name->text();
        dialog->reject();
    });
    m_menu->printPicture();
    QCOMPARE(offered, QDir(folder).filePath(u"график-скорости.pdf"_s));
}

// CTest runs this under LC_ALL=C: the list's file type, date and size are Russian all the same.
void TestSaveDialog::fileListIsRussianUnderAnyLocale() {
    QVERIFY2(QLocale::system().language() != QLocale::Russian, "run under a non-Russian locale");
    const QString folder = m_files.filePath(u"список"_s);
    QVERIFY(QDir().mkpath(folder));
    {
        QFile png(QDir(folder).filePath(u"лист.png"_s));
        QVERIFY(png.open(QIODevice::WriteOnly));
        png.write(QByteArray(1536, 'x'));
    }
    SaveDialog dialog(m_form.get(), QDir(folder).filePath(u"график-скорости.png"_s),
                      typeWithId("png"));
    dialog.show();
    auto* list = dialog.findChild<QAbstractItemView*>(u"treeView"_s);
    QVERIFY(list);
    QAbstractItemModel* model = list->model();
    QModelIndex file;
    QTRY_VERIFY((file = model->index(0, 0, list->rootIndex())).isValid() &&
                file.data().toString() == u"лист.png"_s);
    const auto shown = [&](int column) { return file.siblingAtColumn(column).data().toString(); };
    const QString size = shown(1);
    const QString type = shown(2);
    const QString date = shown(3);
    QVERIFY2(size.startsWith(u"1,5"_s) && !size.contains(QRegularExpression(u"[A-Za-z]"_s)),
             qPrintable(size));
    QVERIFY2(type.contains(u"изображение"_s, Qt::CaseInsensitive), qPrintable(type));
    QCOMPARE(date, QLocale(QLocale::Russian, QLocale::Russia)
                       .toString(QFileInfo(QDir(folder).filePath(u"лист.png"_s)).lastModified(),
                                 QLocale::ShortFormat));
}

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
