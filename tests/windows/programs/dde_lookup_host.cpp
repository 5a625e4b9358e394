// Serves the lookup over DDE from a Win32 message loop, as the window program does on
// Windows: the items of the item file given, under "Orv_db". Prints "ready" once the service
// is registered and ends when its standard input closes.

#include "core/lookup/dde_service_binding.h"
#include "core/lookup/lookup_server.h"
#include "core/store/item_file.h"
#include "core/store/item_list.h"

#include <cstdio>
#include <thread>

#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: dde_lookup_host ITEM-FILE\n", stderr);
        return 2;
    }
    ItemList items;
    std::string problem;
    if (ReadItemFile(argv[1], items, &problem) != DataFileStatus::Complete) {
        std::fprintf(stderr, "dde_lookup_host: cannot read %s: %s\n", argv[1], problem.c_str());
        return 2;
    }
    LookupServer server(items);
    DdeServiceBinding binding;
    const ServiceRegistration registration = binding.Register(LookupServiceName, server.Info());
    if (!registration.registered) {
        std::fprintf(stderr, "dde_lookup_host: %s\n", registration.message.c_str());
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    const DWORD loopThread = GetCurrentThreadId();
    std::thread([loopThread] {
        while (std::getchar() != EOF) {
        }
        PostThreadMessageA(loopThread, WM_QUIT, 0, 0);
    }).detach();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    binding.Withdraw();
    return 0;
}
