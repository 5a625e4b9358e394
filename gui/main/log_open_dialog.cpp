#include "gui/main/log_open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>

namespace {

const QString TextFiles = QStringLiteral("Text files (*.txt)");

} // namespace

LogOpenDialog::LogOpenDialog(QWidget* parent)
    : QFileDialog(parent, "Import text Orv log") {
    setNameFilter(TextFiles);
    setDefaultSuffix("txt");
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setSizeGripEnabled(true);
}

QStringList LogOpenDialog::ChooseLogs() {
    if (exec() != Accepted)
        return {};
    return selectedFiles();
}

// The file name's completer may still show its list when Return accepts the dialog, and an
// open list takes every key of the program: the list goes with the dialog.
void LogOpenDialog::done(int result) {
    for (QCompleter* completer : findChildren<QCompleter*>())
        completer->popup()->hide();
    QFileDialog::done(result);
}
