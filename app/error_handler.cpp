/*
 * Ends error texts with a full stop where they need one, and shows messages in a modal box or
 * hands them to one process-wide sink when that is set.
 */
#include "app/error_handler.h"

#include <QApplication>
#include <QMessageBox>

namespace {

ErrorMessageSink& Sink() {
    static ErrorMessageSink sink;
    return sink;
}

} // namespace

QString ErrorMessageText(const std::string& error) {
    QString message = QString::fromLocal8Bit(error);
    // Letters and digits sort after '.', so "disk full" gains a stop and "Done!" does not. The
    // cast keeps accented bytes above '.' where char is signed.
    if (!error.empty() && static_cast<unsigned char>(error.back()) > '.')
        message += '.';
    return message;
}

void ShowErrorMessage(const QString& message) {
    if (Sink()) {
        Sink()(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle, message);
}

void SetErrorMessageSink(ErrorMessageSink sink) {
    Sink() = std::move(sink);
}
