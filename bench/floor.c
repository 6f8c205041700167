/* The floor of the start-up benchmark: a static C program that writes 1 KB, about what a run
   of keyloom writes, and exits. Nothing a program does can start and finish faster. */
#include <string.h>
#include <unistd.h>

int main(void) {
  char text[1024];
  memset(text, 'x', sizeof text);
  text[sizeof text - 1] = '\n';
  return write(STDOUT_FILENO, text, sizeof text) == (ssize_t)sizeof text ? 0 : 1;
}
