// Serves item lookups as Orv_db does, without its windows: registers the service, reads the
// item file beside the executable and runs the message loop.

#include "lookup/lookup_service.h"
#include "platform/executable_path.h"
#include "store/item_file.h"
#include "store/item_list.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ItemList items;
    LookupService service;
    const ServiceRegistration registration = service.Register(items);
    if (!registration.registered)
        std::cerr << "lookup_test_host: " << registration.message << '\n';
    ReadItemFile(ExecutableFolder() + ItemFileName, items);
    return app.exec();
}
