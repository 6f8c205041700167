// The program's entry: the native platform, one guarded run, the exit code.
#include "frontend/EntryPoint.h"
#include "platform/NativePlatform.h"
#include "platform/OutOfMemory.h"

int main(int argc, char** argv) {
  keyloom::Platform& platform = keyloom::ProcessPlatformOf(argc, argv);
  keyloom::InstallOutOfMemoryHandler(platform.StandardError());
  platform.Exit(static_cast<int>(keyloom::RunGuarded(platform)));
}
