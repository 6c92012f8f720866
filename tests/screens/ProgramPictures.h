#pragma once
// Steps for a program run (screens/ProgramRun.h) that read the window's pictures with
// PIL: `waitbox LEFT TOP WIDTH HEIGHT 1` waits up to 60 s for anything but black in that
// box of the window, `waitbox ... 0` for all of it to be black; `pixel FILE X Y` prints
// one pixel of a grabbed picture as "R G B".
namespace screentest
{
inline const char PictureSteps[] = R"script(
waitbox() { /usr/bin/python3 -c '
import sys, time
from PIL import ImageGrab
x, y, left, top, width, height, wanted = map(int, sys.argv[1:8])
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    box = ImageGrab.grab(bbox=(x + left, y + top, x + left + width, y + top + height)).convert("RGB")
    if any(p != (0, 0, 0) for p in box.getdata()) == bool(wanted):
        sys.exit(0)
    time.sleep(0.05)
sys.exit(1)' "$X" "$Y" "$@"; }
pixel() { /usr/bin/python3 -c '
import sys
from PIL import Image
print(*Image.open(sys.argv[1]).convert("RGB").getpixel((int(sys.argv[2]), int(sys.argv[3]))))' "$@"; }
# Quits as a user does: Ctrl+Q, then Enter on the question until the program has gone.
userquit() { xdotool key ctrl+q; for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.2; xdotool key Return; done; }
)script";
}
