/*
 * Turns the import's byte counts into a bar of 1000 steps and answers each report with whether to
 * go on. A second arrow cursor lies on the application's override stack while the dialog shows,
 * and arrowCursor_ pairs its push with one pop.
 */
#include "gui/main/import_progress_dialog.h"

#include <QApplication>
#include <QFile>

#include <algorithm>

namespace {

constexpr int Steps = 1000;
constexpr int ShowAfterMilliseconds = 1000;

} // namespace

ImportProgressDialog::ImportProgressDialog(QWidget* parent) : QProgressDialog(parent) {
    setWindowTitle("Read log");
    setWindowModality(Qt::WindowModal);
    setRange(0, Steps);
    setMinimumDuration(ShowAfterMilliseconds);
    // Rejecting a dialog by itself only hides it; cancel also sets the flag that Report returns.
    connect(this, &QDialog::rejected, this, &QProgressDialog::cancel);
    setValue(0);
}

// The base destructor can no longer reach this class's hideEvent, so a cursor still pushed is
// popped here.
ImportProgressDialog::~ImportProgressDialog() {
    RestoreCursor();
}

// The label changes with the bar or the log, not with every report.
bool ImportProgressDialog::Report(const ImportProgress& progress) {
    lastReport_ = {progress.bytesRead, progress.totalBytes, {}};
    const uint64_t read = std::min(progress.bytesRead, progress.totalBytes);
    // Multiplying first keeps the integer division exact enough: 120 MB of 300 MB gives step 400.
    // A total of 0 stays at step 0 instead of dividing by it.
    const int step =
        progress.totalBytes == 0 ? 0 : static_cast<int>(read * Steps / progress.totalBytes);
    if (step != value() || progress.path != shownPath_) {
        shownPath_ = progress.path;
        setLabelText("Reading " + QFile::decodeName(QByteArray::fromStdString(shownPath_)) + "\n" +
                     QString::fromStdString(BytesReadText(progress)));
        // In a modal dialog setValue also processes events, so a click on Cancel is handled here,
        // before wasCanceled is read below.
        setValue(step);
    }
    return !wasCanceled();
}

std::string ImportProgressDialog::CancelledAt() const {
    return wasCanceled() ? BytesReadText(lastReport_) : std::string();
}

// The import keeps the busy cursor; over this dialog the arrow shows that Cancel can be clicked.
void ImportProgressDialog::showEvent(QShowEvent* event) {
    if (!arrowCursor_) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        arrowCursor_ = true;
    }
    QProgressDialog::showEvent(event);
}

void ImportProgressDialog::hideEvent(QHideEvent* event) {
    RestoreCursor();
    QProgressDialog::hideEvent(event);
}

void ImportProgressDialog::RestoreCursor() {
    if (arrowCursor_)
        QApplication::restoreOverrideCursor();
    arrowCursor_ = false;
}
