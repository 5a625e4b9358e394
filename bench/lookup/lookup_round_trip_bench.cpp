// Execute-and-request round trips through the real D-Bus path: a private session bus, a
// server process holding 20,000 items, one client calling ExecuteAndRequest 10,000 times in
// a row. Every reply is checked against the core lookup; the median round trip is reported,
// and how long a second client's requests wait meanwhile (the server's responsiveness).
//
// The server is Orv_db unless ORV_LOOKUP_SERVER names another program that serves the item
// file beside its executable.

#include "core/lookup/item_lookup.h"
#include "core/store/item_list.h"
#include "gui/lookup/dbus_names.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace {

constexpr int ItemCount = 20000;
constexpr int RoundTrips = 10000;

// The five-digit number makes each name unique and lets a shorter prefix stand for a group:
// "n1234" covers n12340 to n12349. Both the server's file and the list for the expected answers
// are built from this function, so they hold the same items.
std::string ItemRecordNumbered(int i) {
    static const char* const materials[] = {"iron",  "steel", "bronze",  "silver",   "bone",
                                            "glass", "oak",   "mithril", "obsidian", "jade"};
    char name[64];
    std::snprintf(name, sizeof name, "a %s sword n%05d", materials[i % 10], i);
    return "* | " + std::string(name) + "  | " + std::to_string(i % 50) +
           " |  |  | 2 | 8 | 1 | -2 |  |  |  |  |  |  |  |  |  |  | 12 | 500 | magic glow | ";
}

// A unique item, the N-th of a hundred, or all of ten.
std::string Command(int i, std::mt19937& random) {
    const int item = static_cast<int>(random() % ItemCount);
    char command[64];
    switch (i % 3) {
    case 0:
        std::snprintf(command, sizeof command, "sword n%05d", item);
        break;
    case 1:
        std::snprintf(command, sizeof command, "%d.N%03d", 1 + item % 100, item / 100);
        break;
    default:
        std::snprintf(command, sizeof command, "all.n%04d", item / 10);
        break;
    }
    return command;
}

// Owns the bus daemon and ends it when the benchmark function returns, early returns included. Not
// to be copied, as each copy would signal the same process.
struct PrivateBus {
    std::string address;
    long pid = 0;
    ~PrivateBus() {
        // A pid of 0 means no daemon was started, and kill with 0 would signal this program's own
        // process group.
        if (pid > 0)
            kill(static_cast<pid_t>(pid), SIGTERM);
    }
};

// With --fork the started command prints its two lines and exits while the daemon lives on, so
// pclose does not wait for the daemon and the printed pid is the only handle for stopping it.
// Returns false if either line is missing.
bool StartPrivateBus(PrivateBus& bus) {
    FILE* daemon =
        popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile", "r");
    if (!daemon)
        return false;
    char address[512] = {};
    // The address line must be read first, as the daemon prints it before the pid.
    const bool read =
        std::fgets(address, sizeof address, daemon) && std::fscanf(daemon, "%ld", &bus.pid) == 1;
    pclose(daemon);
    // fgets keeps the line end, which is not part of the address.
    bus.address = std::string(address, strcspn(address, "\n"));
    return read;
}

std::string ServerProgram() {
    if (const char* server = std::getenv("ORV_LOOKUP_SERVER"))
        return server;
    return ORV_LOOKUP_SERVER_PROGRAM;
}

// Sets up the item file, the bus and the server, computes all expected replies, then times the
// calls while the probe thread runs. The steps depend on each other: the server needs the file and
// the bus address when it starts, and the client can only call once the server's name is
// registered.
void BM_ExecuteAndRequestRoundTrip(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() /
        ("orv-lookup-bench-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(folder);
    ItemList items;
    {
        std::ofstream file(folder / "Orv_Item.txt", std::ios::binary);
        for (int i = 0; i < ItemCount; ++i) {
            file << ItemRecordNumbered(i) << "\r\n";
            items.Add(ItemRecordNumbered(i));
        }
    }
    // The server reads the item file beside its executable, so a copy of the program is placed in
    // the folder with the generated file.
    const fs::path server = folder / fs::path(ServerProgram()).filename();
    fs::copy_file(ServerProgram(), server, fs::copy_options::overwrite_existing);

    // Declared before serverProcess, so it is destroyed after it and the bus outlives the server.
    PrivateBus bus;
    if (!StartPrivateBus(bus)) {
        state.SkipWithError("cannot start dbus-daemon");
        return;
    }
    QProcess serverProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Sends the server to the private bus, away from the session bus of the user who runs the
    // benchmark.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(bus.address));
    // Lets a server with windows start without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    serverProcess.setProcessEnvironment(environment);
    serverProcess.start(QString::fromStdString(server.string()), {});

    QDBusConnection client =
        QDBusConnection::connectToBus(QString::fromStdString(bus.address), "bench");
    // Waits up to 200 * 50 ms = 10 seconds for the server to load its items and register.
    for (int i = 0; i < 200 && !client.interface()->isServiceRegistered(OrvDbBusName); ++i)
        QThread::msleep(50);
    if (!client.interface()->isServiceRegistered(OrvDbBusName)) {
        state.SkipWithError("the server did not register its name");
        return;
    }

    // The fixed seed gives the same commands in each run. The expected replies are computed before
    // the timing starts, so the lookups in this process do not compete with the server.
    std::mt19937 random(6);
    std::vector<std::string> commands;
    std::vector<QString> expected;
    for (int i = 0; i < RoundTrips; ++i) {
        commands.push_back(Command(i, random));
        expected.push_back(QString::fromLatin1(*LookUpItems({commands.back()}, items) + "\r\n"));
    }

    // While the round trips run, a second client asks the server for its item every 20 ms: the
    // time it waits shows how long the server's user-interface thread is away from its loop.
    std::atomic<bool> loadRunning{true};
    // Filled by the probe thread alone and read only after join, so it needs no lock.
    std::vector<double> probeMicroseconds;
    std::thread probe([&] {
        // A connection of its own, so the probe reaches the server as a separate client.
        QDBusConnection prober =
            QDBusConnection::connectToBus(QString::fromStdString(bus.address), "probe");
        while (loadRunning) {
            QDBusMessage request = QDBusMessage::createMethodCall(OrvDbBusName, OrvDbObjectPath,
                                                                  OrvDbInterface, "Request");
            request << QString("Data");
            const auto start = std::chrono::steady_clock::now();
            prober.call(request);
            probeMicroseconds.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
            // The pause starts after the reply, so a slow reply also delays the next request.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    std::vector<double> microseconds;
    int wrong = 0;
    int i = 0;
    for (auto _ : state) {
        QDBusMessage call = QDBusMessage::createMethodCall(OrvDbBusName, OrvDbObjectPath,
                                                           OrvDbInterface, "ExecuteAndRequest");
        call << QString::fromLatin1(commands[i]);
        // Only the call itself is between the two clock readings; building the message and
        // checking the reply are left out of the counters.
        const auto start = std::chrono::steady_clock::now();
        const QDBusMessage reply = client.call(call);
        const auto end = std::chrono::steady_clock::now();
        microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        // An error reply, such as a timeout, counts as wrong too.
        if (reply.type() != QDBusMessage::ReplyMessage ||
            reply.arguments().value(0).toString() != expected[i])
            ++wrong;
        ++i;
    }
    // The probe has to stop before the server does, or its last calls would go to a server that is
    // gone. The folder is removed last, because the server runs from it.
    loadRunning = false;
    probe.join();
    serverProcess.terminate();
    serverProcess.waitForFinished();
    fs::remove_all(folder);

    std::sort(microseconds.begin(), microseconds.end());
    // With 10,000 sorted times the median is entry 5,000 and the 99th percentile entry 9,900.
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
    state.counters["max_us"] = microseconds.back();
    state.counters["wrong"] = wrong;
    std::sort(probeMicroseconds.begin(), probeMicroseconds.end());
    if (!probeMicroseconds.empty()) {
        state.counters["probe_median_us"] = probeMicroseconds[probeMicroseconds.size() / 2];
        state.counters["probe_max_us"] = probeMicroseconds.back();
    }
    if (wrong > 0)
        state.SkipWithError("some replies were wrong");
}

// The count must be fixed at RoundTrips: the loop takes one prepared command per iteration, and a
// count chosen by the library could run past their end.
BENCHMARK(BM_ExecuteAndRequestRoundTrip)->Iterations(RoundTrips)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Qt's D-Bus connections need an application object, so it is created before the benchmarks
    // run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
