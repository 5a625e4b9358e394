// The import command of the main window: "Read log".

#include "gui/main/frm_orv.h"

#include "gui/widgets/busy_cursor.h"
#include "gui/widgets/string_grid.h"
#include "core/import/import_logs.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include <string>
#include <vector>

void TfrmOrv::btnImportClick() {
    if (dlgOpen->exec() == QDialog::Accepted)
        ImportLogFiles(dlgOpen->selectedFiles());
    else
        sgOrv->setFocus();
}

// An error ends the whole import with the normal cursor and the focus back on the grid; the
// label, the row count and "Cancel Filter" then stay as they were, and what was committed
// before the error stays in the list.
void TfrmOrv::ImportLogFiles(const QStringList& files) {
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(QFile::encodeName(file).toStdString());
    try {
        const BusyCursor busy;
        ShowCount(ImportLogs(paths, *Items, GridRows()), UpdatesText);
        btnShowAll->show();
    } catch (...) {
        sgOrv->setFocus();
        throw;
    }
    sgOrv->setFocus();
}
