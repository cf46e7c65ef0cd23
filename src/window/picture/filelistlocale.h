// The file dialog's list with its sizes and dates in the window's language: Qt's file model
// writes them in the system's, which may be English whatever the window speaks.
#pragma once

#include <QIdentityProxyModel>

class FileListInWindowLocale : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};
