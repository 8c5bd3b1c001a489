// thumbnail_bench_peak FILE PROGRAM [ARGUMENTS]: runs PROGRAM and writes its
// peak resident memory in KB to FILE, ending with its status.
//
// The thumbnail bench starts the peers through this small program because a
// process's peak as wait4 reports it includes that of the process it was
// started from before its exec: started from the bench, every peer would show
// at least the bench's own peak. From here it starts from a few hundred KB.

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: thumbnail_bench_peak FILE PROGRAM [ARGUMENTS]\n");
        return 125;
    }
    const pid_t pid = fork();
    if (pid < 0)
        return 126;
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 126;
    if (FILE *file = std::fopen(argv[1], "w")) {
        std::fprintf(file, "%ld\n", usage.ru_maxrss);
        std::fclose(file);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
