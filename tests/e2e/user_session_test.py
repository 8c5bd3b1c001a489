#!/usr/bin/env python3
"""One user's session with the real Folvane program on a real X display.

The test makes a small gallery and an FVNDefault.ini in a temporary folder,
starts the folvane executable there on its own Xvfb display (the xcb platform,
no window manager), and works it the way a user does, through X input events
sent with xdotool: it reads the photo directory, writes a note into the list
and reads the directory again by mistake, gets the note back with Ctrl+Z and
lets it go again with Ctrl+Y, types a new page title, makes the photo pages,
copies the output box with Ctrl+A, Ctrl+C and reads the clipboard with xclip,
then clears the output box, makes the slideshow list and copies that too, and
finally undoes the list and the clearing and redoes both. It checks the
clipboard texts, the page files and the files left in the photo directory.

usage: user_session_test.py <folvane executable>
Exits 77 (skipped) when Xvfb, xdotool or xclip is not installed.
"""

import ctypes
import difflib
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIPPED = 77
TOOLS = ("Xvfb", "xdotool", "xclip")
WAIT_SECONDS = 30.0
WINDOW_TITLE = "Folvane 2.3"
MESSAGE_BOX_TITLE = "Folvane"
WINDOW_SIZE = (1131, 590)
REFERENCE_PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                              "..", "data", "pages", "last_plain.html")

# The controls the session uses, at their places in twips (left, top, width,
# height) from the window's top-left corner; the window puts each at twips / 15.
CONTROLS = {
    "CommandReadGraphicsDirectory": (240, 7440, 1095, 735),
    "CommandStartIndividualPages": (1440, 7440, 2055, 735),
    "CommandStartSlideshow": (3600, 7440, 975, 735),
    "CommandClearTextDebug": (10440, 120, 1695, 255),
    "TextPhotoPageTitle": (240, 5280, 4095, 285),
    "TextFileList": (4680, 360, 3135, 7455),
    "TextDebug": (7920, 360, 8775, 7455),
}

# The gallery's settings as FVNDefault.ini gives them, in the file's order.
SETTINGS = [
    ("FileType", "*.jpg"),
    ("GraphicsPath", "graphics/trip/"),
    ("ThumbnailPath", "graphics/trip/thumbs/"),
    ("HTMLPrefix", "p_"),
    ("IndentValue", "3"),
    ("CaptionLines", "2"),
    ("PrefixLength", "9"),
    ("IndexLink", "../index.html"),
    ("PhotoPageTitle", "Title from the default file"),
    ("GraphicsPathInput", "site/photos/"),
    ("ThumbnailsPathInput", "site/photos/thumbnails/"),
    ("ThumbnailSuffix", "_t"),
    ("CheckIntermediate", "False"),
    ("IntermediateSuffix", "_reduced"),
]
SETTING = dict(SETTINGS)
INDENT = " " * int(SETTING["IndentValue"])
CAPTION_LINES = int(SETTING["CaptionLines"])
TYPED_TITLE = "Lakes & Volcanoes <2024>"

# Photo file name, photo size, thumbnail size; the listing's order.
PHOTOS = [
    ("IMG_0001_Lake_Atitlan.jpg", (64, 48), (32, 24)),
    ("IMG_0002_Volcano_San_Pedro.jpg", (48, 64), (24, 32)),
    ("IMG_0003_Market.jpg", (80, 40), (40, 20)),
    ("IMG_0004_Tikal.jpg", (40, 80), (20, 40)),
    ("IMG_0005_Boats_at_dawn.jpg", (96, 54), (48, 27)),
]
# Files in the photo directory that the file type "*.jpg" does not list.
OTHER_FILES = {"IMG_0006_Sunset.png": None, "notes.txt": b"not a photo\n"}
# A page left by an earlier run under another title, which the run must
# replace whole: a built-in page, since only a page shown to be one is
# written over.
STALE_PAGE = "p_IMG_0003_Market.html"


def stale_content():
    with open(REFERENCE_PAGE, "rb") as file:
        page = file.read()
    start = page.index(b"<title>") + len(b"<title>")
    return page[:start] + b"an old page " * 400 + page[page.index(b"</title>"):]


STALE_CONTENT = stale_content()


# --- Image files -------------------------------------------------------------

def jpeg_bytes(width, height):
    """A baseline greyscale JPEG of one flat grey: every block codes a DC
    difference of 0 and an end of block, three zero bits in all."""
    def segment(marker, payload):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(payload) + 2) + payload
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    quantisation = b"\x00" + b"\x01" * 64
    frame = struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00"
    dc_table = b"\x00" + bytes([0, 1, 5, 1, 1, 1, 1, 1, 1] + [0] * 7) + bytes(range(12))
    ac_table = b"\x10" + bytes([1] + [0] * 15) + b"\x00"
    scan_header = b"\x01\x01\x00\x00\x3f\x00"
    bits = 3 * blocks
    scan = bytes(bits // 8) + (bytes([0xFF >> (bits % 8)]) if bits % 8 else b"")
    return (b"\xff\xd8" + segment(0xDB, quantisation) + segment(0xC0, frame)
            + segment(0xC4, dc_table) + segment(0xC4, ac_table)
            + segment(0xDA, scan_header) + scan + b"\xff\xd9")


def png_bytes(width, height):
    def chunk(kind, payload):
        return (struct.pack(">I", len(payload)) + kind + payload
                + struct.pack(">I", zlib.crc32(kind + payload)))
    rows = b"".join(b"\x00" + b"\x80" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


# --- The gallery and what the program should make of it ------------------------

def base_name(image):
    return image[:-4]


def thumb_name(image):
    return base_name(image) + SETTING["ThumbnailSuffix"] + image[-4:]


def alt_text(image):
    return base_name(image)[int(SETTING["PrefixLength"]):].replace("_", " ")


def page_name(image):
    return SETTING["HTMLPrefix"] + image[:-3] + "html"


def make_gallery(work):
    with open(os.path.join(work, "FVNDefault.ini"), "wb") as ini:
        lines = ["FVN2.2"] + [key + "=" + value for key, value in SETTINGS]
        ini.write("".join(line + "\r\n" for line in lines).encode("cp1252"))
    photos = os.path.join(work, SETTING["GraphicsPathInput"])
    thumbnails = os.path.join(work, SETTING["ThumbnailsPathInput"])
    os.makedirs(thumbnails)
    for image, photo_size, thumb_size in PHOTOS:
        write_file(os.path.join(photos, image), jpeg_bytes(*photo_size))
        write_file(os.path.join(thumbnails, thumb_name(image)), jpeg_bytes(*thumb_size))
    for name, content in OTHER_FILES.items():
        write_file(os.path.join(photos, name), content or png_bytes(30, 20))
    write_file(os.path.join(photos, STALE_PAGE), STALE_CONTENT)


def write_file(path, content):
    with open(path, "wb") as file:
        file.write(content)


def expected_file_list():
    blocks = []
    for image, _, _ in PHOTOS:
        lines = ['image="%s"' % image, 'thumb="%s"' % thumb_name(image),
                 'alt="%s"' % alt_text(image)] + ["<br>"] * CAPTION_LINES
        blocks.append("".join(line + "\n" for line in lines))
    return "\n".join(blocks) + "END"


def expected_index_code():
    lines = ["Text1"]  # the box's starting text, never cleared before this run
    for image, _, (thumb_width, thumb_height) in PHOTOS:
        lines += [INDENT + '<div class="float">',
                  INDENT + '  <a href="%s%s">' % (SETTING["GraphicsPath"], page_name(image)),
                  INDENT + '  <img src="%s%s" height=%d width=%d border=0 alt="%s"></a><br>'
                  % (SETTING["ThumbnailPath"], thumb_name(image), thumb_height, thumb_width,
                     alt_text(image))]
        lines += [INDENT + "  <br>"] * CAPTION_LINES
        lines += [INDENT + "</div>", ""]
    return "\n".join(lines + closing_lines())


def expected_slideshow_list():
    # The cleared box is empty, so the first appended line starts a second line.
    lines = [""]
    lines += [INDENT + '<option value="%s%s">%s</option>' % (SETTING["GraphicsPath"], image,
                                                              alt_text(image))
              for image, _, _ in PHOTOS]
    return "\n".join(lines + closing_lines())


def closing_lines():
    return ["End", " Number Images =  %d" % len(PHOTOS)]


def navigation_line(k):
    previous = page_name(PHOTOS[k - 1][0]) if k > 0 else None
    following = page_name(PHOTOS[k + 1][0]) if k + 1 < len(PHOTOS) else None
    back = '<a href="%s">&lt;Prev</a>' % previous if previous else "&lt;Prev"
    forth = '<a href="%s">Next&gt;</a>' % following if following else "Next&gt;"
    return "  %s %s<br>" % (back, forth)


def expected_page_lines(reference, k):
    """The page of entry k: the reference page's fixed lines, with the lines
    that vary from page to page as entry k has them (line numbers of a page
    that does not link to the full-size photo)."""
    image, (width, height), _ = PHOTOS[k]
    lines = list(reference)
    varying = {
        7: "<title>%s</title>" % TYPED_TITLE,
        16: "trueHeight = %d;" % height,
        17: "trueWidth = %d;" % width,
        137: '  <img src="%s" width=%d height=%d alt="%s" name="PhotoImage" onLoad="ResizeImage()"><br>'
             % (image, width, height, alt_text(image)),
        138: alt_text(image) + "  <br>",
        140: '  <a href="%s">Back To Index</a><br>' % SETTING["IndexLink"],
        141: navigation_line(k),
    }
    for number, text in varying.items():
        lines[number - 1] = text
    return lines


def page_lines(path):
    with open(path, "rb") as file:
        content = file.read()
    if not content.endswith(b"\r\n"):
        raise AssertionError("%s does not end with CR LF" % path)
    lines = content[:-2].split(b"\r\n")
    if any(b"\n" in line or b"\r" in line for line in lines):
        raise AssertionError("%s has a line break that is not CR LF" % path)
    return [line.decode("cp1252") for line in lines]


# --- Checks ---------------------------------------------------------------------

def expect_equal(actual, expected, what):
    if actual == expected:
        return
    if isinstance(actual, str) and isinstance(expected, str):
        actual, expected = actual.split("\n"), expected.split("\n")
    if isinstance(actual, list) and isinstance(expected, list):
        diff = difflib.unified_diff([repr(line) for line in expected], [repr(line) for line in actual],
                                    "expected", "actual", lineterm="")
        raise AssertionError("%s differs:\n%s" % (what, "\n".join(diff)))
    raise AssertionError("%s: expected %r, got %r" % (what, expected, actual))


def wait_for(condition, what, timeout=WAIT_SECONDS, session=None):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if session:
            session.check_alive_without_message()
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(0.1)


# --- Processes -------------------------------------------------------------------

def die_with_parent():
    """Runs in a child before exec: the child gets SIGTERM when this test dies,
    however it dies, so no display or program outlives a killed test."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def start_xvfb(log):
    """Starts Xvfb on a display number it picks itself (-displayfd: the first
    free one, written to the pipe once the server takes connections); returns
    the process and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        # -noreset: without it the server resets whenever its last client
        # leaves, and a client that connects just then (the program, while
        # xdotool looks for its window) is turned away.
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-dpi", "96",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=log, stderr=log, preexec_fn=die_with_parent)
    os.close(write_end)
    with os.fdopen(read_end) as ready:
        number = ready.readline().strip()
    if not number or server.poll() is not None:
        stop(server)
        raise AssertionError("Xvfb did not start (exit code %s)" % server.returncode)
    return server, ":" + number


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Session:
    """The program on its display, and the user's hands: clicks and keys sent
    as X input events, and the clipboard read back."""

    def __init__(self, folvane, work):
        self.work = work
        self.xvfb = None
        self.program = None
        self.window = None
        self.origin = (0, 0)
        self.env = dict(os.environ)
        self.xvfb_log = open(os.path.join(work, "xvfb.log"), "wb")
        self.program_log = open(os.path.join(work, "folvane.log"), "wb")
        self.folvane = folvane

    def start(self):
        self.xvfb, display = start_xvfb(self.xvfb_log)
        runtime = tempfile.mkdtemp(prefix="runtime-", dir=self.work)
        # A File List kept on closing goes into the session's own state folder.
        state = tempfile.mkdtemp(prefix="state-", dir=self.work)
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                        XDG_STATE_HOME=state)
        for scaling in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"):
            self.env.pop(scaling, None)
        self.program = subprocess.Popen([self.folvane], cwd=self.work, env=self.env,
                                        stdout=self.program_log, stderr=self.program_log,
                                        preexec_fn=die_with_parent)
        self.window = wait_for(lambda: self.find_window(WINDOW_TITLE), "the window " + WINDOW_TITLE,
                               session=self)
        self.origin, size = self.window_geometry()
        expect_equal(size, WINDOW_SIZE, "window size in pixels")
        self.xdotool("windowfocus", self.window)

    def close(self):
        stop(self.program)
        stop(self.xvfb)
        self.xvfb_log.close()
        self.program_log.close()

    def run(self, *command, check=True):
        return subprocess.run(list(command), env=self.env, capture_output=True, text=True,
                              timeout=WAIT_SECONDS, check=check)

    def xdotool(self, *arguments):
        return self.run("xdotool", *[str(argument) for argument in arguments]).stdout

    def find_window(self, title):
        pattern = "^%s$" % title.replace(".", "\\.")
        found = self.run("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
        windows = found.stdout.split()
        return windows[0] if windows else None

    def window_geometry(self):
        values = dict(line.split("=", 1) for line in
                      self.xdotool("getwindowgeometry", "--shell", self.window).split())
        return ((int(values["X"]), int(values["Y"])), (int(values["WIDTH"]), int(values["HEIGHT"])))

    def check_alive_without_message(self):
        if self.program.poll() is not None:
            raise AssertionError("the program ended with exit code %d" % self.program.returncode)
        if self.find_window(MESSAGE_BOX_TITLE):
            raise AssertionError("the program shows a message box titled " + MESSAGE_BOX_TITLE)

    def click(self, control):
        left, top, width, height = (twips // 15 for twips in CONTROLS[control])
        x = self.origin[0] + left + width // 2
        y = self.origin[1] + top + height // 2
        # One connection's XTEST events reach the server in order, so the
        # press lands where the pointer went. (--sync would wait for a motion
        # that never comes when the pointer is already there.)
        self.xdotool("mousemove", x, y, "click", "1")

    def keys(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "40", text)

    def clipboard(self):
        self.check_alive_without_message()
        pasted = self.run("xclip", "-o", "-selection", "clipboard", check=False)
        return pasted.stdout if pasted.returncode == 0 else None

    def copy_box(self, control, complete):
        """Selects all of a box and copies it, again until the clipboard holds a
        text that complete() accepts; returns the last text copied. With no
        control, copies the box that has the keyboard focus."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            if control:
                self.click(control)
            self.keys("ctrl+a", "ctrl+c")
            copied = self.clipboard()
            if copied is not None and (complete(copied) or time.monotonic() > deadline):
                return copied
            if time.monotonic() > deadline:
                raise AssertionError("nothing could be copied from %s" % (control or "the focused box"))
            time.sleep(0.1)

    def screenshot(self, path):
        if shutil.which("import") and self.xvfb and self.xvfb.poll() is None:
            self.run("import", "-window", "root", path, check=False)


# --- The session -------------------------------------------------------------------

def check_the_window_at_start_up(session):
    # The focus starts in the Graphics Path box, which shows the default
    # file's value: keys typed before any click act on it.
    focused = session.copy_box(None, lambda text: text == SETTING["GraphicsPath"])
    expect_equal(focused, SETTING["GraphicsPath"], "the focused box at start-up, as copied")


def read_the_photo_directory(session):
    session.click("CommandReadGraphicsDirectory")
    listed = session.copy_box("TextFileList", lambda text: text.endswith("END"))
    expect_equal(listed, expected_file_list(), "the File List box, as copied")


def undo_reading_the_directory_again(session):
    # A note written into the list is lost to a second reading, and comes back
    # with one undo; redoing takes it away again.
    listed = expected_file_list()
    with_note = listed + "\nmy note"
    session.click("TextFileList")
    session.keys("ctrl+End", "Return")
    session.type_text("my note")
    noted = session.copy_box("TextFileList", lambda text: text == with_note)
    expect_equal(noted, with_note, "the File List box with the note")
    session.click("CommandReadGraphicsDirectory")
    expect_equal(session.copy_box("TextFileList", lambda text: text == listed), listed,
                 "the File List box read again")
    session.keys("ctrl+z")
    expect_equal(session.copy_box("TextFileList", lambda text: text == with_note), with_note,
                 "the File List box after Ctrl+Z")
    session.keys("ctrl+y")
    expect_equal(session.copy_box("TextFileList", lambda text: text == listed), listed,
                 "the File List box after Ctrl+Y")


def type_the_page_title(session):
    session.click("TextPhotoPageTitle")
    session.keys("ctrl+a")
    session.type_text(TYPED_TITLE)
    typed = session.copy_box("TextPhotoPageTitle", lambda text: text == TYPED_TITLE)
    expect_equal(typed, TYPED_TITLE, "the Photo Page Title box after typing")


def make_the_photo_pages(session):
    photos = os.path.join(session.work, SETTING["GraphicsPathInput"])
    pages = [os.path.join(photos, page_name(image)) for image, _, _ in PHOTOS]
    session.click("CommandStartIndividualPages")
    # The run appends its closing lines without yielding after the last page
    # is written, so a copy after that sees the whole output.
    wait_for(lambda: all(page_written(page) for page in pages), "the page files", session=session)
    code = session.copy_box("TextDebug", ends_a_run)
    check_plain_clipboard_text(code)
    expect_equal(code, expected_index_code(), "the output box after the photo pages run, as copied")
    check_pages(photos)


def ends_a_run(text):
    return "Number Images" in text.rsplit("\n", 1)[-1]


def page_written(path):
    try:
        with open(path, "rb") as file:
            return file.read() not in (b"", STALE_CONTENT)
    except FileNotFoundError:
        return False


def check_plain_clipboard_text(text):
    # The box breaks its lines with CR LF; the X clipboard carries them as LF,
    # and no line separator of the text widget may come through.
    for character, name in (("\r", "CR"), ("\u2028", "U+2028"), ("\u2029", "U+2029")):
        if character in text:
            raise AssertionError("the copied text holds %s" % name)


def check_pages(photos):
    with open(REFERENCE_PAGE, "rb") as file:
        reference = file.read().decode("cp1252").split("\r\n")[:-1]
    expect_equal(len(reference), 151, "lines of the reference page")
    for k, (image, _, _) in enumerate(PHOTOS):
        path = os.path.join(photos, page_name(image))
        expect_equal(page_lines(path), expected_page_lines(reference, k), "page " + page_name(image))
    written = sorted(os.listdir(photos))
    expected = sorted([image for image, _, _ in PHOTOS] + [page_name(image) for image, _, _ in PHOTOS]
                      + list(OTHER_FILES) + ["thumbnails"])
    expect_equal(written, expected, "files in the photo directory after the run")


def make_the_slideshow_list(session):
    session.click("CommandClearTextDebug")
    session.click("CommandStartSlideshow")
    options = session.copy_box("TextDebug", lambda text: "<option" in text and ends_a_run(text))
    check_plain_clipboard_text(options)
    expect_equal(options, expected_slideshow_list(), "the output box after the slideshow run, as copied")


def undo_the_clearing_and_the_run(session):
    # The slideshow run is one undo step and the clearing another: two undos
    # give back the index code, two redos the slideshow list.
    session.click("TextDebug")
    session.keys("ctrl+z", "ctrl+z")
    code = expected_index_code()
    expect_equal(session.copy_box("TextDebug", lambda text: text == code), code,
                 "the output box after undoing the slideshow run and the clearing")
    session.keys("ctrl+shift+z", "ctrl+shift+z")
    options = expected_slideshow_list()
    expect_equal(session.copy_box("TextDebug", lambda text: text == options), options,
                 "the output box after redoing both")


def user_session(session):
    session.start()
    check_the_window_at_start_up(session)
    read_the_photo_directory(session)
    undo_reading_the_directory_again(session)
    type_the_page_title(session)
    make_the_photo_pages(session)
    make_the_slideshow_list(session)
    undo_the_clearing_and_the_run(session)
    session.check_alive_without_message()


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("SKIPPED: %s not installed (scripts/deps installs xvfb xauth xdotool xclip)"
              % ", ".join(missing))
        return SKIPPED
    # A test stopped by SIGTERM still stops its display and program.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    work = tempfile.mkdtemp(prefix="folvane-e2e-")
    make_gallery(work)
    session = Session(os.path.abspath(argv[1]), work)
    passed = False
    try:
        user_session(session)
        passed = True
    except (AssertionError, subprocess.SubprocessError) as failure:
        session.screenshot(os.path.join(work, "screen.png"))
        print("FAILED: %s" % failure, file=sys.stderr)
    finally:
        session.close()
    if passed:
        shutil.rmtree(work, ignore_errors=True)
        print("user session passed: %d photos, pages, index code and slideshow list, undo and redo"
              % len(PHOTOS))
        return 0
    for log in ("folvane.log", "xvfb.log"):
        with open(os.path.join(work, log), errors="replace") as file:
            print("--- %s ---\n%s" % (log, file.read()), file=sys.stderr)
    print("the session's files, screenshot and logs are kept in " + work, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
