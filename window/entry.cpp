// The process entry: starts the GUI toolkit, then the program.
#include "platform/app.h"
#include "window/program.h"

int main(int argc, char** argv) { return plovex::RunApplication(argc, argv, plovex::main); }
