#pragma once

#include <QProgressDialog>

#include <string>

#include "core/import/import_progress.h"

// The progress of "Read log": the bytes read of all chosen logs and the log being read. It shows
// itself only once the import looks like taking more than about a second. Cancel, or the
// rejection that a stop request gives every open dialog, asks the import to stop.
class ImportProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    explicit ImportProgressDialog(QWidget* parent);
    ~ImportProgressDialog() override;

    // The import's ImportProgressHandler: shows how far it has come; false once cancelled.
    bool Report(const ImportProgress& progress);
    // After a cancelled import: how far it had read, "120 MB of 300 MB"; empty otherwise.
    std::string CancelledAt() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void RestoreCursor();

    std::string shownPath_;
    ImportProgress lastReport_;
    bool arrowCursor_ = false;
};
