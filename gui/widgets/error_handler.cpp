#include "gui/widgets/error_handler.h"

#include "core/platform/stop_request.h"
#include "gui/widgets/game_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringDecoder>

#include <cstdio>

namespace {

ErrorMessageSink& Sink() {
    static ErrorMessageSink sink;
    return sink;
}

// Error texts carry file paths in the system's encoding and game text in Windows-1252: a
// text that is not valid in the former is game text.
QString ErrorTextToShow(const std::string& error) {
    QStringDecoder system(QStringDecoder::System);
    const QString text = system.decode(QByteArrayView(error.data(), qsizetype(error.size())));
    return system.hasError() ? FromGameText(error) : text;
}

} // namespace

QString ErrorMessageText(const std::string& error) {
    QString message = ErrorTextToShow(error);
    if (!error.empty() && static_cast<unsigned char>(error.back()) > '.')
        message += '.';
    return message;
}

void ShowErrorMessage(const QString& message) {
    if (Sink()) {
        Sink()(message);
        return;
    }
    if (StopWasRequested()) { // the program is ending: the message must not hold it up
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle, message.toLocal8Bit().constData());
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), ApplicationTitle, message);
}

void SetErrorMessageSink(ErrorMessageSink sink) {
    Sink() = std::move(sink);
}
