#!/usr/bin/python3
# Checks where the table of the system is against the main window, from what the program tells
# the accessibility bus and the frames the window manager gave (xwininfo):
#   table_placement_check.py SCREEN_W SCREEN_H MAIN_FRAME TABLE_FRAME N WHAT
# where a frame is "x,y,w,h", N the system's size and WHAT "whole" (every cell in view) or
# "solution" (the first result in view). The table's frame must be on the screen and clear of
# the main window's input row, its buttons and its log's last line (the band from that line
# down, across the window); after the solve of the N equations the cells asked for must lie
# whole inside the grid's view. Exits 0 when it holds, 1 (saying why) when not, 2 while the
# solve of an N-equation system is not yet shown.
import sys

import pyatspi


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    @staticmethod
    def parse(text):
        return Rect(*(int(v) for v in text.split(",")))

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y and other.right <= self.right
                and other.bottom <= self.bottom)

    def intersects(self, other):
        return (self.x < other.right and other.x < self.right and self.y < other.bottom
                and other.y < self.bottom)

    def __str__(self):
        return "%dx%d at %d,%d" % (self.w, self.h, self.x, self.y)


def extents(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Rect(e.x, e.y, e.width, e.height)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def find(accessible, role, name=None):
    for child in children(accessible):
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name) if child.getRoleName() != "table" else None
        if found is not None:
            return found
    return None


def program():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "tebrisol":
            return application
    return None


def main():
    screen = Rect(0, 0, int(sys.argv[1]), int(sys.argv[2]))
    main_frame = Rect.parse(sys.argv[3])
    table_frame = Rect.parse(sys.argv[4])
    n = int(sys.argv[5])
    what = sys.argv[6]
    application = program()
    if application is None:
        return 2
    grid = find(application, "table", "Таблица значений")
    log = find(application, "text", "Журнал")
    if grid is None or log is None:
        return 2
    table = grid.queryTable()
    if table.nRows != n + 2 or not table.getAccessibleAt(n + 1, 0).name:
        return 2

    problems = []
    if not screen.contains(table_frame):
        problems.append("the table (%s) is not on the screen (%s)" % (table_frame, screen))
    # The log's view, its scroll bar below, and one line of its text.
    view = extents(log.getChildAtIndex(0))
    bar = extents(find(log, "scroll bar"))
    line = log.queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)[3]
    keep = Rect(main_frame.x, view.bottom - line, main_frame.w, main_frame.bottom - view.bottom + line)
    if table_frame.intersects(keep):
        problems.append("the table (%s) covers the main window's log's last line, input row or "
                        "buttons (%s)" % (table_frame, keep))

    # The grid's view: right of the row headers, below the column headers, inside the frame,
    # less a scroll bar where the cells go past it.
    cells = [[extents(table.getAccessibleAt(r, c)) for c in range(n + 1)] for r in range(n + 2)]
    outer = extents(grid)
    left = extents(table.getRowHeader(0)).right if table.getRowHeader(0) else outer.x
    top = extents(table.getColumnHeader(0)).bottom if table.getColumnHeader(0) else outer.y
    right = outer.right - 1
    bottom = outer.bottom - 1
    across = cells[0][n].right > right or cells[0][0].x < left
    down = cells[n + 1][0].bottom > bottom or cells[0][0].y < top
    if across:
        bottom -= bar.h
    if down:
        right -= bar.h
    shown = Rect(left, top, right - left, bottom - top)
    wanted = [(r, c) for r in range(n + 2) for c in range(n + 1)] if what == "whole" else [(n, 0)]
    for r, c in wanted:
        if not shown.contains(cells[r][c]):
            problems.append("the cell %d, %d (%s, «%s») is not in view (%s)"
                            % (r + 1, c + 1, cells[r][c], table.getAccessibleAt(r, c).name, shown))
    if what == "whole" and (across or down):
        problems.append("the grid scrolls")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


sys.exit(main())
