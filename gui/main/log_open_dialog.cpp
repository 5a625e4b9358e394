#include "gui/main/log_open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

namespace {

const QString TextFiles = QStringLiteral("Text files (*.txt)");
const QString AllFiles = QStringLiteral("All files (*)");

// Qt's file dialog keeps its history, last folder and view in a settings file of the user's,
// which it reads when created and writes when destroyed, at exit, with two disk syncs after
// the data files. This program keeps no settings: the user's Qt settings are placed where no
// file can be, so they are neither read nor written. Returns the dialog's parent, so that the
// constructor runs this before Qt's dialog reads them.
QWidget* KeepingNoQtSettings(QWidget* parent) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, "/dev/null");
    return parent;
}

} // namespace

LogOpenDialog::LogOpenDialog(QWidget* parent)
    : QFileDialog(KeepingNoQtSettings(parent), "Import text Orv log", QDir::homePath()) {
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
    setDefaultSuffix(selectedNameFilter() == TextFiles ? "txt" : "");
    if (!files.isEmpty())
        setDirectory(QFileInfo(files.first()).absolutePath());
    return files;
}

// The chosen files are read from the typed names later, so the suffix stays off until then.
void LogOpenDialog::accept() {
    const QLineEdit* typed = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (typed && QFileInfo(directory(), typed->text()).isFile())
        setDefaultSuffix({});
    QFileDialog::accept();
}

// The file name's completer may still show its list when Return accepts the dialog, and an
// open list takes every key of the program: the list goes with the dialog.
void LogOpenDialog::done(int result) {
    for (QCompleter* completer : findChildren<QCompleter*>())
        completer->popup()->hide();
    QFileDialog::done(result);
}
