#!/usr/bin/env python3
"""Reads every page the HTML export test wrote with a real HTML parser and
checks that it yields exactly the document: the title, one p element per
paragraph with the text as typed (markup in the text stays text), and only
the elements the export itself writes."""
import html.parser
import pathlib
import sys

PAGE_TAGS = ["html", "head", "meta", "meta", "style", "title", "body"]


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.attrs = {}
        self.title = None
        self.paragraphs = []
        self.open = None

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self.attrs.setdefault(tag, []).append(dict(attrs))
        if tag in ("title", "p"):
            self.open = tag
            if tag == "p":
                self.paragraphs.append("")
            else:
                self.title = ""

    def handle_endtag(self, tag):
        if tag == self.open:
            self.open = None

    def handle_data(self, data):
        if self.open == "title":
            self.title += data
        elif self.open == "p":
            self.paragraphs[-1] += data


def check(page_path):
    problems = []
    raw = page_path.read_bytes()
    if not raw.startswith(b"\xef\xbb\xbf"):
        problems.append("no UTF-8 signature")
    page = Page()
    page.feed(raw.decode("utf-8-sig"))
    page.close()
    expected = page_path.with_suffix(".expected").read_text(encoding="utf-8")[:-1].split("\n")
    paragraph_tags = page.tags[len(PAGE_TAGS):]
    if page.tags[: len(PAGE_TAGS)] != PAGE_TAGS or any(t != "p" for t in paragraph_tags):
        problems.append("elements %r" % page.tags)
    if page.attrs["html"][0].get("dir") != "RTL":
        problems.append("html element without dir=RTL")
    if "charset=UTF-8" not in page.attrs["meta"][0].get("content", ""):
        problems.append("no UTF-8 charset")
    if page.title != expected[0]:
        problems.append("title %r, expected %r" % (page.title, expected[0]))
    if page.paragraphs != expected[1:]:
        problems.append("paragraphs %r, expected %r" % (page.paragraphs, expected[1:]))
    return problems


def main(folder):
    pages = sorted(pathlib.Path(folder).glob("*.html"))
    if len(pages) < 3:
        print("expected the test's pages in %s, found %d" % (folder, len(pages)))
        return 1
    failed = 0
    for page_path in pages:
        problems = check(page_path)
        print("%s: %s" % (page_path.name, "; ".join(problems) or "ok"))
        failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
