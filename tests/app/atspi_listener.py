#!/usr/bin/python3
# Prints, one a line and flushed, the accessibility events a screen reader would act on: a
# notification shown and a focus given, with the role and name of the object and its program:
#   show<TAB>notification<TAB>tebrisol<TAB>Количество уравнений: 2. Введите ...
#   focus<TAB>table cell<TAB>tebrisol<TAB>X(2)
# Runs until it is stopped; "ready" on the first line once it listens.
import sys

import pyatspi


def application(source):
    try:
        return source.get_application().name
    except Exception:
        return ""


def print_event(kind, source):
    try:
        role = source.getRoleName()
        name = source.name
    except Exception:
        return
    print("\t".join((kind, role, application(source), name.replace("\n", " "))), flush=True)


def listener(event):
    if event.type.startswith("object:state-changed:showing"):
        if event.detail1:
            print_event("show", event.source)
    elif event.type.startswith("object:state-changed:focused"):
        if event.detail1:
            print_event("focus", event.source)
    elif event.type.startswith("focus:"):
        print_event("focus", event.source)


pyatspi.Registry.registerEventListener(
    listener, "object:state-changed:showing", "object:state-changed:focused", "focus:")
print("ready", flush=True)
pyatspi.Registry.start()
