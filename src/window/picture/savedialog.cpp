#include "window/picture/savedialog.h"

#include "window/picture/filelistlocale.h"

#include <QFileInfo>
#include <QMessageBox>

namespace {

QStringList filters() {
    QStringList filters;
    for (const SaveFileType& type : saveFileTypes())
        filters << type.filter;
    return filters;
}

} // namespace

SaveDialog::SaveDialog(QWidget* parent, const QString& suggestedPath, const SaveFileType& type)
    : QFileDialog(parent, QStringLiteral("Сохранить рисунок"), suggestedPath) {
    // Qt's own dialog on every desktop: a platform's dialog would neither settle the extension
    // before asking about replacing a file nor take the list's Russian sizes and dates.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setNameFilters(filters());
    selectNameFilter(type.filter);
    // A name typed without an extension takes the type chosen in the list.
    setDefaultSuffix(type.suffix);
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
        setDefaultSuffix(saveFileTypeWithFilter(filter).suffix);
    });
    setProxyModel(new FileListInWindowLocale(this));
}

SaveTarget SaveDialog::target() const {
    if (m_settled)
        return *m_settled;
    const QStringList files = selectedFiles();
    const QString filter = selectedNameFilter();
    const SaveFileType& type = saveFileTypeWithFilter(filter);
    if (files.isEmpty())
        return {QString(), &type};
    return saveTargetFor(files.constFirst(), type);
}

void SaveDialog::accept() {
    m_settled.reset();
    const QStringList files = selectedFiles();
    // A folder's name opens the folder, and a name that stays as typed is the dialog's to ask
    // about.
    if (files.isEmpty() || QFileInfo(files.constFirst()).isDir() ||
        target().path == files.constFirst()) {
        QFileDialog::accept();
        return;
    }
    const SaveTarget settled = target();
    // Qt's own question, in Qt's own words and translation, for the name that is written.
    if (QFileInfo::exists(settled.path) &&
        QMessageBox::warning(this, windowTitle(),
                             QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(settled.path).fileName()),
                             QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes)
        return;
    m_settled = settled;
    QDialog::accept();
}
