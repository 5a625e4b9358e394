/*
 * Passes stop requests into the Qt event loop and closes the modal dialogs.
 */
#include "gui/main/stop_request_watcher.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>

StopRequestWatcher::StopRequestWatcher(QObject* parent)
    : QObject(parent), catcher_([this] {
          QMetaObject::invokeMethod(this, &StopRequestWatcher::stopRequested, Qt::QueuedConnection);
      }) {}

void CloseModalDialogs() {
    // Each reject must hide its dialog, so that the next one out becomes the active modal widget.
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
}
