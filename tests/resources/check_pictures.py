#!/usr/bin/env python3
"""The page pictures come from our scripts: each script runs into a scratch folder (it fails when
a label is cut by the picture's edge), and every picture it draws is byte for byte the one the
module embeds."""
import filecmp
import os
import subprocess
import sys
import tempfile

SCRIPTS = ["make_dualrow_pictures.py", "make_quad_pictures.py", "make_nolead_pictures.py",
           "make_sot_pictures.py", "make_twoterminal_pictures.py"]


def main(resources):
    tools, bitmaps = os.path.join(resources, "tools"), os.path.join(resources, "bitmap")
    faults = []
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, PS_PICTURES_OUT=out)
        for script in SCRIPTS:
            run = subprocess.run([sys.executable, os.path.join(tools, script)], env=env, capture_output=True, text=True)
            if run.returncode != 0:
                faults.append("%s failed:\n%s" % (script, run.stderr))
        made = sorted(os.listdir(out))
        if not made:
            faults.append("no pictures drawn")
        for name in made:
            embedded = os.path.join(bitmaps, name)
            if not os.path.exists(embedded):
                faults.append("%s is drawn but not embedded" % name)
            elif not filecmp.cmp(os.path.join(out, name), embedded, shallow=False):
                faults.append("%s differs from the embedded picture: run the scripts again" % name)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
