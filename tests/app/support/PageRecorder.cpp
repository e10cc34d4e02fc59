// kivtolv_page_recorder.exe: stands in for the browser that the shell opens a page with. It
// appends the page's address to the file named by KIVTOLV_PAGE_LOG and ends.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* log = std::getenv("KIVTOLV_PAGE_LOG");
    if (!log || argc < 2)
        return 1;
    FILE* file = std::fopen(log, "a");
    if (!file)
        return 1;
    std::fprintf(file, "%s\n", argv[1]);
    std::fclose(file);
    return 0;
}
