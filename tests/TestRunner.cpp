// The program of one test folder: runs the QtTest class of the test named
// first on the command line, with the rest of the arguments as QtTest's.
// Each test's own main is compiled as kumiai_test_<name>; TestList.h,
// written by CMake for the folder, lists the names.
#include <cstdio>
#include <cstring>

#define KUMIAI_TEST(name) int kumiai_test_##name(int argc, char* argv[]);
#include "TestList.h"
#undef KUMIAI_TEST

namespace {

struct Test {
    const char* name;
    int (*run)(int argc, char* argv[]);
};

#define KUMIAI_TEST(name) {#name, kumiai_test_##name},
const Test tests[] = {
#include "TestList.h"
};
#undef KUMIAI_TEST

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1) {
        for (const Test& test : tests) {
            // The test sees its own name as the program's.
            if (std::strcmp(argv[1], test.name) == 0)
                return test.run(argc - 1, argv + 1);
        }
    }
    std::fprintf(stderr, "usage: %s TEST [QtTest options]\ntests:\n", argv[0]);
    for (const Test& test : tests)
        std::fprintf(stderr, "  %s\n", test.name);
    return 2;
}
