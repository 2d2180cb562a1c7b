#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""The baseline of bench/layout_lines_vs_warm_office.sh: a warm office on a UNO pipe that
loads each document hidden, stores it as plain text and closes it, as conversion servers
work. Prints one line: "<documents> <seconds>" for the documents after the first
(which warms the office up and is not timed).

usage: warm_office_text_export.py PROFILE_DIR OUT_DIR DOCUMENT...
"""
import os
import signal
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

PIPE = f"tessaly-bench-{os.getpid()}"


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def connect():
    resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
    for _ in range(600):
        try:
            return resolver.resolve(f"uno:pipe,name={PIPE};urp;StarOffice.ComponentContext")
        except Exception:
            time.sleep(0.1)
    sys.exit("the office did not start")


def export(desktop, document, out_dir):
    url = uno.systemPathToFileUrl(os.path.abspath(document))
    loaded = desktop.loadComponentFromURL(url, "_blank", 0, (prop("Hidden", True), prop("ReadOnly", True)))
    target = os.path.join(out_dir, os.path.basename(document) + ".txt")
    loaded.storeToURL(uno.systemPathToFileUrl(target), (prop("FilterName", "Text"),))
    loaded.close(True)


def main():
    profile, out_dir, documents = sys.argv[1], sys.argv[2], sys.argv[3:]
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
         f"-env:UserInstallation=file://{os.path.abspath(profile)}", f"--accept=pipe,name={PIPE};urp;"],
        start_new_session=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        context = connect()
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        export(desktop, documents[0], out_dir)
        start = time.monotonic()
        for document in documents[1:]:
            export(desktop, document, out_dir)
        print(len(documents) - 1, time.monotonic() - start)
    finally:
        os.killpg(office.pid, signal.SIGKILL)
        office.wait()


if __name__ == "__main__":
    main()
