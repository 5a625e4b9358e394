#pragma once

#include <QFileDialog>
#include <QStringList>

// The file-open dialog of "Read log", dlgOpen: several existing files at once, shown as "Text
// files (*.txt)" or "All files (*)", resizable. It starts in the home folder and then in the
// folder of the logs chosen last.
class LogOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit LogOpenDialog(QWidget* parent);

    // Runs the dialog: the chosen files in the order it lists them, none when cancelled.
    QStringList ChooseLogs();

    // A typed name without a suffix that names a file is taken as it is, not given ".txt".
    void accept() override;
    void done(int result) override;
};
