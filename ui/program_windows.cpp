#include "ui/program_windows.h"

HWND MainWindow = nullptr;
HWND EntryListBox = nullptr;
HINSTANCE InstanceHandle = nullptr;
