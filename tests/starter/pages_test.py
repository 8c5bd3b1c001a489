"""The starter pages that folvane init writes are well-formed HTML5: parsed
with Python's html.parser, every element that is opened is closed in order,
and each page holds its charset, viewport, escaped title and marker lines.
So are the pages and the index blocks that the modern templates of
folvane init --modern give, on the first, a middle and the last photo.
   pages_test.py <folvane program> <starter folder of the source tree>"""

import html.parser
import os
import subprocess
import sys
import tempfile
import unittest

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
PROGRAM = STARTER = None


class Checker(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open, self.faults, self.doctype, self.title = [], [], None, ""
        self.metas, self.comments, self.ids = [], [], {}
        self.tags = []  # every start tag, with its attributes

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.append((tag, attrs))
        if tag == "meta":
            self.metas.append(attrs)
        if "id" in attrs:
            self.ids[attrs["id"]] = tag
        if tag not in VOID:
            self.open.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag in VOID:
            self.faults.append("end tag of the void element " + tag)
        elif not self.open or self.open[-1] != tag:
            self.faults.append("</%s> closes %s" % (tag, self.open[-1] if self.open else "nothing"))
        else:
            self.open.pop()

    def handle_data(self, data):
        if self.open and self.open[-1] == "title":
            self.title += data

    def handle_comment(self, data):
        self.comments.append(data.strip())


def checked(page):
    checker = Checker()
    checker.feed(page.decode("utf-8"))
    checker.close()
    return checker


class StarterPagesTest(unittest.TestCase):
    def assert_well_formed(self, page, title, markers, ids):
        checker = checked(page)
        self.assertEqual(checker.faults, [])
        self.assertEqual(checker.open, [])
        self.assertEqual(checker.doctype.lower(), "doctype html")
        self.assertIn({"charset": "utf-8"}, checker.metas)
        self.assertIn("viewport", [meta.get("name") for meta in checker.metas])
        self.assertEqual(checker.title, title)
        begin, end = checker.comments.index("folvane:" + markers), checker.comments.index("/folvane:" + markers)
        self.assertLess(begin, end)
        # Each marker stands on a line of its own, as --into finds it.
        for marker in ("<!-- folvane:%s -->" % markers, "<!-- /folvane:%s -->" % markers):
            self.assertIn(b"\n" + marker.encode() + b"\n", page)
        for element_id, tag in ids.items():
            self.assertEqual(checker.ids.get(element_id), tag)

    def test_the_source_templates(self):
        for name, markers, title in (("index.html", "index", "@TITLE@"),
                                     ("slideshow.html", "slideshow", "@TITLE@ Slideshow")):
            with open(os.path.join(STARTER, name), "rb") as page:
                self.assert_well_formed(page.read(), title, markers, {})

    def test_the_pages_init_writes(self):
        title = "Tom's <Trip> & \"more\""
        with tempfile.TemporaryDirectory() as site:
            folder = os.path.join(site, title)
            os.mkdir(folder)
            with open(os.path.join(folder, "a.jpg"), "wb") as photo:
                photo.write(b"\xff\xd8\xff\xd9")
            done = subprocess.run([PROGRAM, "init"], cwd=site, capture_output=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(os.path.join(site, "index.html"), "rb") as page:
                index = page.read()
            with open(os.path.join(site, "slideshow.html"), "rb") as page:
                slideshow = page.read()
        self.assert_well_formed(index, title, "index", {})
        self.assertIn(b".float", index)
        self.assertIn(b"<title>Tom&#39;s &lt;Trip&gt; &amp; &quot;more&quot;</title>", index)
        self.assert_well_formed(slideshow, title + " Slideshow", "slideshow",
                                {"list": "select", "photo": "img", "prev": "input", "next": "input"})
        # The slideshow's option lines go inside its select list.
        self.assertLess(slideshow.index(b"<select"), slideshow.index(b"<!-- folvane:slideshow -->"))
        self.assertLess(slideshow.index(b"<!-- /folvane:slideshow -->"), slideshow.index(b"</select>"))

    def test_the_modern_pages_and_index_blocks(self):
        photos = ["a_reduced.jpg", "b_reduced.jpg", "c_reduced.jpg"]
        with tempfile.TemporaryDirectory() as site:
            os.mkdir(os.path.join(site, "Trip"))
            for name in photos:
                with open(os.path.join(site, "Trip", name), "wb") as photo:
                    photo.write(b"\xff\xd8\xff\xd9")
            for command in (["init", "--modern"], ["list", "-o", "photos.txt"],
                            ["pages", "photos.txt", "--into", "index.html", "--quiet",
                             "--set", "CheckIntermediate=True"]):
                done = subprocess.run([PROGRAM, *command], cwd=site, capture_output=True)
                self.assertEqual(done.returncode, 0, done.stderr)
            pages = []
            for name in photos:
                with open(os.path.join(site, "Trip", name[:-4] + ".html"), "rb") as page:
                    pages.append(page.read())
            with open(os.path.join(site, "index.html"), "rb") as page:
                index = page.read()
        for number, page in enumerate(pages, 1):
            checker = checked(page)
            self.assertEqual(checker.faults, [], number)
            self.assertEqual(checker.open, [], number)
            self.assertEqual(checker.doctype.lower(), "doctype html")
            self.assertIn({"charset": "utf-8"}, checker.metas)
            self.assertIn("viewport", [meta.get("name") for meta in checker.metas])
            self.assertEqual(checker.title, "Trip: %d of 3" % number)
            self.assertEqual(checker.ids.get("full"), "div")
            self.assertEqual(checker.ids.get("index"), "a")
            links = {(tag, attrs.get("rel")): attrs.get("href") for tag, attrs in checker.tags if attrs.get("rel")}
            previous = photos[number - 2][:-4] + ".html" if number > 1 else None
            following = photos[number][:-4] + ".html" if number < 3 else None
            self.assertEqual(links.get(("a", "prev")), previous)
            self.assertEqual(links.get(("link", "prev")), previous)
            self.assertEqual(links.get(("a", "next")), following)
            self.assertEqual(links.get(("link", "next")), following)
            self.assertEqual(links.get(("link", "prefetch")), photos[number] if number < 3 else None)
            images = [attrs for tag, attrs in checker.tags if tag == "img"]
            self.assertEqual(len(images), 1)
            self.assertEqual(images[0]["src"], photos[number - 1])
            hrefs = [attrs.get("href") for tag, attrs in checker.tags if tag == "a"]
            # The photo links its full-size copy, the name without the intermediate suffix.
            self.assertIn(photos[number - 1].replace("_reduced", ""), hrefs)
        checker = checked(index)
        self.assertEqual(checker.faults, [])
        self.assertEqual(checker.open, [])
        thumbnails = [attrs for tag, attrs in checker.tags if tag == "img"]
        self.assertEqual([attrs["loading"] for attrs in thumbnails], ["lazy"] * 3)
        self.assertEqual([attrs["alt"] for attrs in thumbnails], ["a reduced", "b reduced", "c reduced"])
        pages_linked = [attrs["href"] for tag, attrs in checker.tags if tag == "a"]
        self.assertEqual(pages_linked[-3:], ["Trip/" + name[:-4] + ".html" for name in photos])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    PROGRAM, STARTER = os.path.abspath(sys.argv[1]), sys.argv[2]
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
