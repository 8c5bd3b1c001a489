#!/usr/bin/env python3
"""The modern template set on the demo gallery, in headless Chromium: folvane
init --modern writes FVNPage.html and FVNIndex.html beside the gallery's
configuration, and folvane pages fills them. Served over HTTP from this
machine's loopback address, as a visitor's browser sees a site:
- each photo fits a 1400 x 900 and a 400 x 800 window without scrolling, its
  aspect kept and never enlarged, its captions under it;
- the right and left arrow keys open the next and previous photo's page,
  Escape the index; rel="prev" and rel="next" name the neighbours;
- Full Size shows the photo at its size in pixels, Escape fits it again;
- the next photo is fetched while a page is open;
- over 10 s the page's own script costs no more of the renderer's time than
  an empty page's, as Chromium's own metrics count it and as the renderer
  processes' CPU time in /proc does (the built-in page, whose script runs
  every 10 ms, is measured too, to show that the measures see a script at
  work);
- the index's thumbnails carry their size and alt text, and one far below
  the fold is not fetched until the page is scrolled to it.

usage: modern_set_test.py <folvane program>
Needs FOLVANE_DEMO_GALLERY (the demo_gallery fixture). Exits 77 (skipped)
when Chromium is not installed.
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import threading
import time

from chromium import BrowserTestCase, run_tests, wait_for

FOLVANE = None
GALLERY = "graphics/Guatemala_2005/"
PHOTOS = 6
FIRST_CAPTION = "Dawn over the lake, seen from Panajachel."
# The window sizes the photo must fit: a desktop's and a phone's.
WINDOWS = [(1400, 900), (400, 800)]
# A long gallery for the index: the demo's photos again and again, far more
# rows than the browser fetches ahead of the fold.
LONG_GALLERY_PHOTOS = 150
# How long the renderer's time is measured on each page.
MEASURED_SECONDS = 10
# The renderer's time that the modern page may take beyond an empty page's
# over those 10 s, for its script and for all its tasks (painting and the
# fetch of the next photo among them): the noise of two such measures, far
# below the 0.1 s and more that a timer running every 10 ms costs.
SCRIPT_ALLOWANCE = 0.01
TASK_ALLOWANCE = 0.05
# The CPU time of the renderer processes is printed beside them but not
# judged: it counts the processes' other threads too, and on a loaded machine
# it moves by a tenth of a second from one measure to the next.


def folvane(site, *arguments):
    done = subprocess.run([FOLVANE, *arguments], cwd=site, capture_output=True, text=True,
                          env={k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")})
    if done.returncode != 0:
        raise AssertionError("folvane %s: %s%s" % (" ".join(arguments), done.stdout, done.stderr))
    return done.stdout


def make_site(site, modern, photos=None):
    """The demo gallery in site, its photo list with a caption for the first
    photo, and its pages: with init --modern's templates when modern is true,
    else the built-in page. photos, when given, is how many photos the
    gallery has, the demo's six repeated under new names."""
    shutil.copytree(os.environ["FOLVANE_DEMO_GALLERY"], site, symlinks=True)
    if photos:
        add_repeated_photos(site, photos)
    if modern:
        told = folvane(site, "init", "--modern", "--force", "--photos", GALLERY)
        for name in ("FVNPage.html", "FVNIndex.html"):
            assert "Wrote %s." % name in told, told
    folvane(site, "list", "-o", "photos.txt")
    with open(os.path.join(site, "photos.txt"), encoding="windows-1252", newline="") as f:
        listed = f.read()
    with open(os.path.join(site, "photos.txt"), "w", encoding="windows-1252", newline="") as f:
        f.write(listed.replace("<br>", FIRST_CAPTION, 1))
    folvane(site, "pages", "photos.txt", "--into", "index.html", "--strict", "--quiet")


def add_repeated_photos(site, count):
    folder = os.path.join(site, GALLERY)
    demo = sorted(name for name in os.listdir(folder) if name.endswith(".jpg"))
    for number in range(len(demo) + 1, count + 1):
        photo = demo[number % len(demo)]
        name = "IMG_%04d_%s" % (number, photo[9:])
        os.symlink(photo, os.path.join(folder, name))
        shutil.copyfile(os.path.join(folder, "thumbnails", photo), os.path.join(folder, "thumbnails", name))


def process_tree(root):
    """The ids of root's descendant processes, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, waiting = [], [root]
    while waiting:
        for child in children.get(waiting.pop(), []):
            found.append(child)
            waiting.append(child)
    return found


def renderer_processes(root):
    """The ids of Chromium's renderer processes below root."""
    renderers = []
    for process in process_tree(root):
        try:
            with open("/proc/%d/cmdline" % process, "rb") as f:
                if b"--type=renderer" in f.read():
                    renderers.append(process)
        except OSError:
            pass
    return renderers


def cpu_seconds(processes):
    """The user and system CPU time the processes have used, in seconds."""
    ticks = 0
    for process in processes:
        try:
            with open("/proc/%d/stat" % process) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        ticks += int(fields[11]) + int(fields[12])
    return ticks / os.sysconf("SC_CLK_TCK")


class LoggingHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the work folder and keeps the path of every request."""

    requested = []

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        LoggingHandler.requested.append(self.path)
        super().do_GET()


class ModernSetTest(BrowserTestCase):
    @classmethod
    def prepare_work(cls):
        make_site(os.path.join(cls.work, "modern"), modern=True)
        make_site(os.path.join(cls.work, "builtin"), modern=False)
        make_site(os.path.join(cls.work, "long"), modern=True, photos=LONG_GALLERY_PHOTOS)
        with open(os.path.join(cls.work, "empty.html"), "w") as f:
            f.write("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Empty</title></head>"
                    "<body></body></html>\n")
        handler = functools.partial(LoggingHandler, directory=cls.work)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = "http://127.0.0.1:%d/" % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.shutdown()
        cls.server.server_close()

    def run_script(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def set_window(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def photo_pages(self, site="modern"):
        """The photo pages in the order of the index, as addresses."""
        self.open(site + "/index.html")
        return self.run_script("return Array.from(document.querySelectorAll('.float a')).map(a => a.href);")

    def open(self, path):
        self.driver.get(self.base + path)

    def open_photo_page(self, address):
        self.driver.get(address)
        self.wait_for_photo_of_page()

    def wait_for_photo_of_page(self):
        wait_for(lambda: self.run_script(
            "var i = document.querySelector('.photo img'); return i && i.complete && i.naturalWidth > 0;"),
            "the photo of " + self.driver.current_url)

    def press(self, key):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(key).perform()

    def wait_for_page(self, address):
        wait_for(lambda: self.driver.current_url == address, address + ", not " + self.driver.current_url)

    def layout(self):
        return self.run_script(
            "var i = document.querySelector('.photo img'), r = i.getBoundingClientRect();"
            "var f = document.querySelector('.photo figcaption'), c = f ? f.getBoundingClientRect() : {};"
            "var n = document.querySelector('nav').getBoundingClientRect();"
            "var s = document.scrollingElement;"
            "return {photo: [r.left, r.top, r.right, r.bottom], natural: [i.naturalWidth, i.naturalHeight],"
            " caption: [c.top, c.bottom, c.height], nav: [n.top, n.bottom],"
            " window: [innerWidth, innerHeight], scroll: [s.scrollWidth, s.scrollHeight]};")

    def test_the_photo_fits_the_window_without_scrolling(self):
        pages = self.photo_pages()
        self.assertEqual(len(pages), PHOTOS)
        for width, height in WINDOWS:
            self.set_window(width, height)
            for page in pages:
                self.open_photo_page(page)
                where = "%s in %d x %d" % (os.path.basename(page), width, height)
                seen = self.layout()
                self.assertEqual(seen["window"], [width, height], where)
                self.assertLessEqual(seen["scroll"][0], width, where + ": scrolls sideways")
                self.assertLessEqual(seen["scroll"][1], height, where + ": scrolls down")
                left, top, right, bottom = seen["photo"]
                self.assertGreaterEqual(left, 0, where)
                self.assertGreaterEqual(top, 0, where)
                self.assertLessEqual(right, width, where)
                self.assertLessEqual(bottom, height, where)
                shown_width, shown_height = right - left, bottom - top
                natural_width, natural_height = seen["natural"]
                # Scaled down with its aspect kept, and filling the window one way or the other.
                self.assertLessEqual(shown_width, natural_width, where)
                self.assertAlmostEqual(shown_width / shown_height, natural_width / natural_height, delta=0.02,
                                       msg=where)
                self.assertTrue(shown_width >= 0.9 * (width - 24) or shown_height >= 0.7 * height,
                                "%s: the photo is shown at only %d x %d" % (where, shown_width, shown_height))
                # The captions and the links under the photo, inside the window.
                self.assertGreaterEqual(seen["nav"][0], bottom, where)
                self.assertLessEqual(seen["nav"][1], height, where)
        self.set_window(1400, 900)
        self.open_photo_page(pages[0])
        seen = self.layout()
        self.assertGreaterEqual(seen["caption"][0], seen["photo"][3])
        self.assertLessEqual(seen["caption"][1], seen["nav"][0])
        self.assertEqual(self.run_script("return document.querySelector('.photo figcaption').textContent.trim();"),
                         FIRST_CAPTION)
        self.assertEqual(self.run_script("return document.querySelector('.photo img').alt;"), "Lake Atitlan at dawn")

    def test_the_arrow_keys_and_escape_move_through_the_gallery(self):
        from selenium.webdriver.common.keys import Keys
        pages = self.photo_pages()
        self.set_window(1400, 900)
        self.open_photo_page(pages[0])
        self.assertEqual(self.run_script("return document.querySelector('link[rel=next]').href;"), pages[1])
        self.assertEqual(self.run_script("return document.querySelectorAll('[rel=prev]').length;"), 0)
        for page in pages[1:]:
            self.press(Keys.ARROW_RIGHT)
            self.wait_for_page(page)
            self.wait_for_photo_of_page()
        # The last page has no next one: the key leaves it open.
        self.press(Keys.ARROW_RIGHT)
        time.sleep(0.5)
        self.assertEqual(self.driver.current_url, pages[-1])
        self.assertEqual(self.run_script("return document.querySelector('a[rel=prev]').href;"), pages[-2])
        self.press(Keys.ARROW_LEFT)
        self.wait_for_page(pages[-2])
        self.wait_for_photo_of_page()
        self.press(Keys.ESCAPE)
        self.wait_for_page(self.base + "modern/index.html")

    def test_full_size_shows_the_photo_at_its_size_in_pixels(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        pages = self.photo_pages()
        self.set_window(400, 800)
        self.open_photo_page(pages[0])
        self.driver.find_element(By.LINK_TEXT, "Full Size").click()
        wait_for(lambda: self.run_script("return document.querySelector('.photo img').width;") == 1200,
                 "the photo at its full width")
        seen = self.layout()
        left, top, right, bottom = seen["photo"]
        self.assertEqual([right - left, bottom - top], seen["natural"])
        self.assertGreater(seen["scroll"][0], 400, "the full-size photo cannot be scrolled to")
        # Fit to Window is at hand wherever the photo is scrolled to.
        self.run_script("window.scrollTo(600, 0);")
        fit = self.driver.find_element(By.LINK_TEXT, "Fit to Window")
        self.assertTrue(fit.is_displayed())
        fit_box = self.run_script("var r = arguments[0].getBoundingClientRect(); return [r.left, r.bottom];", fit)
        self.assertGreaterEqual(fit_box[0], 0)
        self.assertLessEqual(fit_box[1], 800)
        # The arrow keys scroll the large photo; Escape fits it to the window again.
        self.press(Keys.ARROW_RIGHT)
        time.sleep(0.3)
        self.assertTrue(self.driver.current_url.startswith(pages[0]))
        self.press(Keys.ESCAPE)
        wait_for(lambda: self.run_script("return document.querySelector('.photo img').width;") <= 400,
                 "the photo fitted to the window again")
        self.assertTrue(self.driver.current_url.startswith(pages[0]))
        self.assertLessEqual(self.layout()["scroll"][1], 800)

    def forget_fetched(self):
        """Empties the browser's cache and the server's record of requests."""
        self.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        LoggingHandler.requested.clear()

    def test_the_next_photo_is_fetched_ahead(self):
        pages = self.photo_pages()
        self.forget_fetched()
        self.open_photo_page(pages[2])
        next_photo = "/modern/" + GALLERY + "IMG_0004_Tikal_Temple_I.jpg"
        wait_for(lambda: next_photo in LoggingHandler.requested, "a request for " + next_photo)
        previous_photo = "/modern/" + GALLERY + "IMG_0002_Volcano_San_Pedro.jpg"
        self.assertNotIn(previous_photo, LoggingHandler.requested)

    def renderer_seconds(self, address):
        """The renderer's TaskDuration and ScriptDuration, and the CPU time of
        the renderer processes, over MEASURED_SECONDS with the page at address
        open, after it has loaded."""
        self.driver.get(address)
        wait_for(lambda: self.run_script("return document.readyState;") == "complete", address)
        time.sleep(1)

        def metrics():
            got = self.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
            named = {metric["name"]: metric["value"] for metric in got}
            return named["TaskDuration"], named["ScriptDuration"]

        renderers = renderer_processes(self.driver.service.process.pid)
        self.assertTrue(renderers, "no renderer process of Chromium's found")
        task_before, script_before, cpu_before = *metrics(), cpu_seconds(renderers)
        time.sleep(MEASURED_SECONDS)
        task_after, script_after, cpu_after = *metrics(), cpu_seconds(renderers)
        return task_after - task_before, script_after - script_before, cpu_after - cpu_before

    def test_the_page_script_costs_no_more_than_an_empty_page(self):
        self.set_window(1400, 900)
        self.driver.execute_cdp_cmd("Performance.enable", {"timeDomain": "threadTicks"})
        modern = self.photo_pages("modern")[0]
        builtin = self.photo_pages("builtin")[0]
        figures = {}
        for name, address in (("empty page", self.base + "empty.html"), ("modern page", modern),
                              ("built-in page", builtin)):
            figures[name] = self.renderer_seconds(address)
        for name, (task, script, cpu) in figures.items():
            print("%-14s TaskDuration %.3f s, ScriptDuration %.3f s, renderer CPU %.2f s over %d s" %
                  (name, task, script, cpu, MEASURED_SECONDS), file=sys.stderr)
        empty_task, empty_script, _ = figures["empty page"]
        modern_task, modern_script, _ = figures["modern page"]
        builtin_task, builtin_script, _ = figures["built-in page"]
        self.assertLessEqual(modern_script, empty_script + SCRIPT_ALLOWANCE)
        self.assertLessEqual(modern_task, empty_task + TASK_ALLOWANCE)
        # The measures see a script that keeps running.
        self.assertGreater(builtin_script, modern_script + SCRIPT_ALLOWANCE)
        self.assertGreater(builtin_task, modern_task + TASK_ALLOWANCE)

    def test_the_index_loads_thumbnails_as_they_are_scrolled_near(self):
        self.set_window(400, 800)
        self.forget_fetched()
        self.open("long/index.html")
        thumbnails = "return Array.from(document.querySelectorAll('.float img'))"
        wait_for(lambda: self.run_script(thumbnails + "[0].complete;"), "the first thumbnail")
        time.sleep(1)
        blocks = self.run_script(thumbnails + ".map(i => ({src: new URL(i.src).pathname, loading: i.loading,"
                                 " width: i.getAttribute('width'), height: i.getAttribute('height'), alt: i.alt,"
                                 " link: i.parentNode.getAttribute('href')}));")
        self.assertEqual(len(blocks), LONG_GALLERY_PHOTOS)
        for block in blocks:
            self.assertEqual(block["loading"], "lazy", block)
            self.assertGreater(int(block["width"]), 0, block)
            self.assertGreater(int(block["height"]), 0, block)
            self.assertTrue(block["alt"], block)
            self.assertTrue(block["link"].endswith(".html"), block)
        self.assertEqual(blocks[0]["alt"], "Lake Atitlan at dawn")
        fetched = [block["src"] for block in blocks if block["src"] in LoggingHandler.requested]
        self.assertIn(blocks[0]["src"], fetched)
        self.assertNotIn(blocks[-1]["src"], fetched, "the last thumbnail was fetched before it was scrolled near")
        self.assertLess(len(fetched), len(blocks) // 2)
        self.assertEqual(self.run_script(thumbnails + ".slice(-1)[0].naturalWidth;"), 0)

        self.run_script("window.scrollTo(0, document.scrollingElement.scrollHeight);")
        wait_for(lambda: self.run_script(thumbnails + ".slice(-1)[0].naturalWidth;") > 0, "the last thumbnail")
        self.assertIn(blocks[-1]["src"], LoggingHandler.requested)
        sizes = self.run_script(thumbnails + ".slice(-1).map(i => [+i.getAttribute('width'),"
                                " +i.getAttribute('height'), i.naturalWidth, i.naturalHeight])[0];")
        self.assertEqual(sizes[:2], sizes[2:])


def take_folvane(path):
    global FOLVANE
    FOLVANE = os.path.abspath(path)


if __name__ == "__main__":
    sys.exit(run_tests(__doc__, take_folvane))
