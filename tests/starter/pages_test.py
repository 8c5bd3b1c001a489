"""The starter pages that folvane init writes are well-formed HTML5: parsed
with Python's html.parser, every element that is opened is closed in order,
and each page holds its charset, viewport, escaped title and marker lines.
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

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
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


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    PROGRAM, STARTER = os.path.abspath(sys.argv[1]), sys.argv[2]
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
