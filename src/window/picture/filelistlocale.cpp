#include "window/picture/filelistlocale.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of Qt's file model.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

} // namespace

QVariant FileListInWindowLocale::data(const QModelIndex& index, int role) const {
    const QVariant shown = QIdentityProxyModel::data(index, role);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || shown.toString().isEmpty())
        return shown;
    const QFileInfo file = files->fileInfo(mapToSource(index));
    if (index.column() == SizeColumn)
        // The traditional units have Russian names (кБ, МБ); the IEC ones (KiB) only English.
        return QLocale().formattedDataSize(file.size(), 2, QLocale::DataSizeTraditionalFormat);
    if (index.column() == DateColumn)
        return QLocale().toString(file.lastModified(), QLocale::ShortFormat);
    return shown;
}
