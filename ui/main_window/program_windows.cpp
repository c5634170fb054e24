#include "ui/main_window/program_windows.h"

HWND MainWindow = nullptr;
HWND EntryListBox = nullptr;
HINSTANCE InstanceHandle = nullptr;
