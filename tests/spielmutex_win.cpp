// SPDX-License-Identifier: GPL-2.0-or-later
// Holds the mutex a running game holds, for the installer's tests under Wine:
//   spielmutex.exe SECONDS
// says "bereit" once it holds it, and lets go after SECONDS or when ended.
#include <cstdio>
#include <cstdlib>

#include <windows.h>

int main(int argc, char* argv[])
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Local\\de.rezuvadavazez.Zwirbelhaus");
    if (!mutex) {
        std::fprintf(stderr, "spielmutex: CreateMutexW failed: %lu\n", GetLastError());
        return 1;
    }
    std::puts("bereit");
    std::fflush(stdout);
    Sleep(DWORD(seconds) * 1000);
    CloseHandle(mutex);
    return 0;
}
