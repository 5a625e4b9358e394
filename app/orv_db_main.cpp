// Orv_db: the window program. It reads no command line; its data files live beside it.

#include "gui/main/error_handler.h"
#include "gui/main/frm_orv.h"
#include "core/platform/executable_path.h"
#include "gui/main/stop_request_watcher.h"

#include <QApplication>

int main(int, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(ApplicationTitle);

    // A stop request or the end of the session closes the window as the user would, so the
    // window's destruction below writes both data files.
    StopRequestWatcher stopRequests;
    TfrmOrv frmOrv(ExecutableFolder());
    if (!frmOrv.Started())
        return 1;
    QObject::connect(&stopRequests, &StopRequestWatcher::stopRequested, &frmOrv,
                     &TfrmOrv::CloseOnStopRequest);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frmOrv,
                     &TfrmOrv::CloseOnStopRequest);
    frmOrv.show();
    return app.exec();
}
