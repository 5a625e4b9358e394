#include "gui/main/log_open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>

namespace {

const QString TextFiles = QStringLiteral("Text files (*.txt)");
const QString AllFiles = QStringLiteral("All files (*)");

} // namespace

LogOpenDialog::LogOpenDialog(QWidget* parent)
    : QFileDialog(parent, "Import text Orv log", QDir::homePath()) {
    setNameFilters({TextFiles, AllFiles});
    setDefaultSuffix("txt");
    // A typed name without a suffix gets ".txt" only among text files: among all files it is
    // taken as it is, so that logs without a suffix can be chosen.
    connect(this, &QFileDialog::filterSelected, this,
            [this](const QString& filter) { setDefaultSuffix(filter == TextFiles ? "txt" : ""); });
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setSizeGripEnabled(true);
}

QStringList LogOpenDialog::ChooseLogs() {
    if (exec() != Accepted)
        return {};
    const QStringList files = selectedFiles();
    if (!files.isEmpty())
        setDirectory(QFileInfo(files.first()).absolutePath());
    return files;
}

// The file name's completer may still show its list when Return accepts the dialog, and an
// open list takes every key of the program: the list goes with the dialog.
void LogOpenDialog::done(int result) {
    for (QCompleter* completer : findChildren<QCompleter*>())
        completer->popup()->hide();
    QFileDialog::done(result);
}
