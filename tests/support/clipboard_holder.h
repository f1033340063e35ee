#pragma once
// Another program holding the clipboard (tests/tools/clipboard_holder.cpp),
// started beside the test programs and told what to put there. No test
// framework here: the benchmarks use it too.
#include <windows.h>

#include <string>

#include "tests/support/program_build_folder.h"

class ClipboardHolder {
public:
    ClipboardHolder()
    {
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        HANDLE childIn = nullptr, childOut = nullptr;
        if (!CreatePipe(&childIn, &toChild, &inherited, 0)) return;
        if (!CreatePipe(&fromChild, &childOut, &inherited, 0)) {
            CloseHandle(childIn);
            return;
        }
        SetHandleInformation(toChild, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(fromChild, HANDLE_FLAG_INHERIT, 0);
        std::wstring commandLine = L"\"" + ProgramBuildFolder() + L"tests\\clipboard_holder.exe\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION started = {};
        if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
            process = started.hProcess;
            CloseHandle(started.hThread);
        }
        // Only the child keeps its ends: a holder that dies ends our reads.
        CloseHandle(childIn);
        CloseHandle(childOut);
    }
    ~ClipboardHolder()
    {
        if (process) {
            Send("quit");
            if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
            CloseHandle(process);
        }
        if (toChild) CloseHandle(toChild);
        if (fromChild) CloseHandle(fromChild);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool Started() const { return process != nullptr; }

    // One command of the holder ("text 1000", "empty", ...); true when it was done.
    bool Do(const std::string& command)
    {
        if (!process || !Send(command)) return false;
        std::string answer;
        char c;
        DWORD got = 0;
        while (ReadFile(fromChild, &c, 1, &got, nullptr) && got && c != '\n') answer += c;
        return answer == "ok";
    }

private:
    bool Send(const std::string& command)
    {
        const std::string line = command + "\n";
        DWORD written = 0;
        return WriteFile(toChild, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
               written == line.size();
    }

    HANDLE process = nullptr;
    HANDLE toChild = nullptr;
    HANDLE fromChild = nullptr;
};
