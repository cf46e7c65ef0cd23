// The dialog that asks where to save the picture and as which type, with the file list's sizes
// and dates written as the window's language writes them.
#pragma once

#include "window/picture/savetypes.h"

#include <optional>
#include <QFileDialog>

class SaveDialog : public QFileDialog {
    Q_OBJECT
public:
    // Opens in suggestedPath's folder with its name, and with type chosen in the list.
    SaveDialog(QWidget* parent, const QString& suggestedPath, const SaveFileType& type);

    // What was accepted: the name as it will be written, and its type.
    SaveTarget target() const;

protected:
    // The extension is settled before the dialog accepts, so that the question about replacing
    // an existing file is asked of the name that is actually written.
    void accept() override;

private:
    // The name with the extension it was given, once accepted.
    std::optional<SaveTarget> m_settled;
};
