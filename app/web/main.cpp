// The browser page's program: one window, one loop, run until the player quits.
#include "app/web/web_host.h"

int main() {
    quorvel::WebHost window;
    return window.run();
}
