/*
 * Finds processes and reads their memory and sleep counts from the Unix /proc, by way of Wine's
 * Windows file functions. UnixIdOf recognizes a child by the token on its command line, and
 * BrowserProcessesOf selects by session; the ids they return are what the measuring functions
 * take. Processes may end at any moment, so one that has gone reads as blank or zero, and only a
 * total of zero is treated as a failure.
 */
#include "Processes.h"

#include "host/Command.h"

#include <sstream>

namespace
{
struct Status
{
    std::string name;
    char state = 0;
    int session = 0;
};

std::string Folder(int process)
{
    return "/proc/" + std::to_string(process);
}

ProcessIds NumberedEntries(const std::string& folder)
{
    ProcessIds ids;
    WIN32_FIND_DATAW entry;
    const UniqueFind search(FindFirstFileW(WindowsPathOf(folder + "/*"), &entry));
    for (bool found = static_cast<bool>(search); found; found = FindNextFileW(search.Get(), &entry))
    {
        // Names that do not begin with a number, such as "self" or "..", give 0 and are left out.
        if (const int id = _wtoi(entry.cFileName))
            ids.push_back(id);
    }
    return ids;
}

// "id (name) state parent group session ..."; blank for a process that has gone.
Status StatusOf(int process)
{
    const std::string line = ReadUnixFile(Folder(process) + "/stat");
    const size_t nameStart = line.find('(') + 1;
    // A name may itself contain brackets, so it ends at the last one: "7 (a) b) S 1 7 7" gives the
    // name "a) b", the state S and the session 7.
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return {};

    Status status{line.substr(nameStart, nameEnd - nameStart)};
    int parent = 0, group = 0;
    std::istringstream(line.substr(nameEnd + 1)) >> status.state >> parent >> group >> status.session;
    return status;
}

double ReadFigure(const std::string& path, const std::string& name)
{
    const std::string text = ReadUnixFile(path);
    // The line break in front keeps "voluntary_ctxt_switches" from matching within
    // "nonvoluntary_ctxt_switches", and the colon keeps "Pss" from matching "Pss_Anon". A figure
    // on the first line would not be found.
    const std::string label = '\n' + name + ':';
    const size_t place = text.find(label);
    // The conversion skips the blanks before the number and stops at the unit behind it, so "2048
    // kB" gives 2048, which Megabytes turns into 2.
    return place == std::string::npos ? 0 : std::stod(text.substr(place + label.size()));
}

double Megabytes(const ProcessIds& processes, const char* figure)
{
    constexpr double KB_PER_MB = 1024;

    double kilobytes = 0;
    for (const int process : processes)
        kilobytes += ReadFigure(Folder(process) + "/smaps_rollup", figure);
    // An empty list ends here as well, so the browser must be running when its memory is asked
    // for.
    if (kilobytes == 0)
        Fail("cannot read the memory of the processes");
    return kilobytes / KB_PER_MB;
}
} // namespace

CStringW WindowsPathOf(const std::string& unixPath)
{
    // Wine maps the drive Z: to the root of the Unix file system by default.
    return FromUtf8("Z:" + unixPath);
}

// Files under /proc say that they are empty, so this reads until the end.
std::string ReadUnixFile(const std::string& path)
{
    constexpr DWORD CHUNK = 4096;

    std::string text;
    const UniqueHandle file(CreateFileW(WindowsPathOf(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    // Starts at CHUNK only to enter the loop; without a file it is 0 and the text stays empty.
    // Each round adds room for a chunk and cuts it back to what has arrived, and a failed read
    // counts as the end.
    for (DWORD read = file ? CHUNK : 0; read != 0;)
    {
        const size_t end = text.size();
        text.resize(end + CHUNK);
        if (!ReadFile(file.Get(), text.data() + end, CHUNK, &read, nullptr))
            read = 0;
        text.resize(end + read);
    }
    return text;
}

int UnixIdOf(const CChild& child)
{
    for (const int process : NumberedEntries("/proc"))
    {
        // Linux keeps only 15 characters of a name, so "BenchTaskDialog.exe" appears as
        // "BenchTaskDialog" and just the beginning is compared.
        if (StatusOf(process).name.starts_with("Bench") &&
            ReadUnixFile(Folder(process) + "/cmdline").find(child.Token()) != std::string::npos)
            return process;
    }
    Fail("cannot find the worker in /proc");
}

// The engine starts the browser as the leader of a session.
ProcessIds BrowserProcessesOf(const CChild& child)
{
    constexpr char ZOMBIE = 'Z';

    const std::optional<int> leader = child.Browser();
    ProcessIds processes = NumberedEntries("/proc");
    std::erase_if(processes, [&](int process) {
        const Status status = StatusOf(process);
        // Without a leader no session compares equal, so the list comes out empty. A zombie has
        // ended but keeps its entry in /proc until its parent collects it.
        return status.session != leader || status.state == ZOMBIE;
    });
    return processes;
}

double ProportionalMegabytes(const ProcessIds& processes)
{
    return Megabytes(processes, "Pss");
}

double AnonymousMegabytes(const ProcessIds& processes)
{
    return Megabytes(processes, "Anonymous");
}

double SleepCount(int process)
{
    const std::string threads = Folder(process) + "/task/";
    double count = 0;
    // Each thread has a count of its own, which goes up when the thread gives up the processor to
    // wait.
    for (const int thread : NumberedEntries(threads))
        count += ReadFigure(threads + std::to_string(thread) + "/status", "voluntary_ctxt_switches");
    if (count == 0)
        Fail("cannot read the threads of the process");
    return count;
}
