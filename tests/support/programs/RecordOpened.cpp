#include <cf/Paths.h>
#include <cf/Text.h>

#include <shellapi.h>

// Stands where a browser or a document reader would. Appends its later arguments, as one line, to the file that the
// first names in the test's temporary folder: the shell takes only so long a command.
int main()
{
    int count = 0;
    const UniqueLocal<wchar_t**> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    CStringW line;
    for (int index = 2; index < count; ++index)
        line.AppendFormat(L"[%s]", arguments.Get()[index]);
    return count < 2 ||
           FAILED(cf::AppendLine(cf::JoinPath(_wgetenv(L"TOCSIN_TEST_TEMP"), arguments.Get()[1]), ToUtf8(line)));
}
