// Orv_db: the window program. It reads no command line; its data files live beside it, or in
// the user's data folder when it runs from a folder the user cannot write to.

#include "core/platform/executable_path.h"
#include "core/store/data_folder.h"
#include "gui/main/frm_orv.h"
#include "gui/main/stop_request_watcher.h"
#include "gui/widgets/error_handler.h"

#include <QApplication>

#include <optional>
#include <string>

int main(int, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(ApplicationTitle);

    // A stop request or the end of the session closes the window as the user would, so the
    // window's destruction writes both data files. The request is taken from the start, as
    // start-up may already show a box: it closes the box, and the window is not shown.
    TfrmOrv* window = nullptr;
    const auto stop = [&window] {
        if (window)
            window->CloseOnStopRequest();
        else
            CloseModalDialogs();
    };
    StopRequestWatcher stopRequests;
    QObject::connect(&stopRequests, &StopRequestWatcher::stopRequested, &app, stop);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&stop] {
        NoteStopRequest();
        stop();
    });

    std::string dataFolder;
    RunGuarded([&dataFolder] { dataFolder = DataFolderFor(ExecutableFolder()); });
    if (dataFolder.empty())
        return 1;
    std::optional<TfrmOrv> frmOrv(std::in_place, dataFolder);
    if (!frmOrv->Started())
        return 1;
    if (StopWasRequested())
        return 0;
#ifdef _WIN32
    // Windows may end the process as soon as the end of the session is answered, which Qt
    // tells by aboutToQuit: the window goes there, writing both files.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&window, &frmOrv] {
        window = nullptr;
        frmOrv.reset();
    });
#endif
    window = &*frmOrv;
    frmOrv->show();
    return app.exec();
}
