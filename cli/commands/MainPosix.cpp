// Linux: arguments arrive as the bytes typed, UTF-8 in any usual locale.
#include "Commands.h"
#include "Platform.h"

int main(int argc, char** argv) { return zarv::RunZarv(zarv::platform::Arguments(argc, argv)); }
