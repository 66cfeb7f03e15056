#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

"""Writes the seed corpus of each fuzz target into tests/fuzz/corpus/<target>/, the whole model
texts into tests/fuzz/corpus/model_text_full/ and the model text dictionary
tests/fuzz/model_text.dict.

Valid model files and texts come from trimwell-cli itself; the broken ones are derived from them,
each breaking one check the readers make. Run from the repository's root after a build:
    python3 scripts/make-fuzz-seeds.py build/src/cli/trimwell-cli
"""
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "tests" / "fuzz" / "corpus"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def model_files(cli, work):
    records = {}
    for kind in ("heli", "aero"):
        path = work / f"{kind}.dv7"
        subprocess.run([cli, "new", kind, str(path)], check=True, stdout=subprocess.DEVNULL)
        records[kind] = path.read_bytes()
    changed = work / "changed.dv7"
    changed.write_bytes(records["aero"])
    subprocess.run([cli, "set", str(changed), "Name=TEST1", "Timer Time=35",
                    "Amplifier Power=+10 dB"], check=True, stdout=subprocess.DEVNULL)
    records["changed"] = changed.read_bytes()
    return records


def model_file_seeds(records):
    heli = records["heli"]
    for kind, data in records.items():
        write("model_file_fuzzer", f"valid-{kind}.dv7", data)
    write("model_file_fuzzer", "empty", b"")
    write("model_file_fuzzer", "one-byte-short", heli[:-1])
    write("model_file_fuzzer", "one-byte-long", heli + b"\0")
    write("model_file_fuzzer", "zeros", bytes(len(heli)))
    write("model_file_fuzzer", "lower-case-magic", b"dv07" + heli[4:])
    write("model_file_fuzzer", "changed-body", heli[:500] + bytes([heli[500] ^ 0x40]) + heli[501:])
    write("model_file_fuzzer", "changed-checksum", heli[:-1] + bytes([heli[-1] ^ 1]))
    write("model_file_fuzzer", "all-ff-model-type", heli[:10] + b"\xff" + heli[11:])


def export(cli, path):
    return subprocess.run([cli, "export", str(path)], check=True, capture_output=True,
                          text=True).stdout


def import_refusal(cli, text):
    """None when trimwell-cli imports the text, else its message."""
    done = subprocess.run([cli, "import", "-", "-o", "-"], input=text.encode(),
                          capture_output=True)
    return None if done.returncode == 0 else done.stderr.decode(errors="replace")


def text_parts(text):
    """The header keys, the sections (name, field lines) and the raw byte lines of a text."""
    header, sections, raw = [], [], []
    current = None
    for line in text.splitlines():
        if not line or line.startswith("#") or line == "...":
            continue
        if not line.startswith(" "):
            if line.endswith(":"):
                current = raw if line == "raw bytes:" else []
                if current is not raw:
                    sections.append((line[:-1], current))
            else:
                header.append(line)
                current = None
        elif current is not None:
            current.append(line)
    return header, sections, raw


def slug(name):
    return re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")


def small_text(header, *blocks, end="...\n"):
    lines = list(header)
    for name, fields in blocks:
        lines.append(f"{name}:")
        lines.extend(fields)
    return "\n".join(lines) + "\n" + end


def few(fields):
    """A few fields of a section: its first two and its last."""
    return fields[:2] + fields[2:][-1:]


# Each broken seed with the words of the one refusal it must meet.
def broken_model_texts(heli_header):
    h = "\n".join(heli_header) + "\n"
    return {
        "no-end-line": (h + "Trim Step:\n  Trim Step Elevator: 4\n", "ends early"),
        "after-end-line": (h + "...\nTimer:\n", "goes on after its end line"),
        "unknown-section": (h + "Trim Stop:\n  Trim Step Elevator: 4\n...\n",
                            "no section named"),
        "unknown-field": (h + "Trim Step:\n  Trim Step Elevatr: 4\n...\n", "no field named"),
        "field-of-other-section": (h + "Trim Step:\n  Reverse Gear: Active\n...\n",
                                   "belongs to the section"),
        "aero-section-in-heli": (h + "Wing I:\n  Wing Type: Normal\n...\n",
                                 "no section named"),
        "out-of-range": (h + "Trim Step:\n  Trim Step Elevator: 21\n...\n", "outside 0..20"),
        "not-in-list": (h + "Input I:\n  Input FM Trim: Maybe\n...\n", "Maybe"),
        "between-steps": (h + "Travel Adjust:\n  Travel Adjust Elevator Up: 100.25\n...\n",
                          "100.25"),
        "key-twice": (h + "Trim Step:\n  Trim Step Elevator: 4\n  trim step elevator: 5\n...\n",
                      "is given twice"),
        "section-twice": (h + "Timer:\nTimer:\n...\n", "is given twice"),
        "named-byte-given-raw": (h + "Trim Step:\n  Trim Step Elevator: 4\nraw bytes:\n"
                                 "  0x000C: 04\n...\n", "is given twice"),
        "no-format-version": ("model type: Heli\n...\n", "is missing; this is not"),
        "format-version-2": (h.replace("format version: 1", "format version: 2") + "...\n",
                             "is not known"),
        "no-model-type": ("format version: 1\nname: NEW\n...\n", "is missing"),
        "model-type-word": (h.replace("model type: Heli", "model type: Glider") + "...\n",
                            "is not a model type"),
        "model-type-byte": (h + "raw bytes:\n  0x000A: 01\n...\n",
                            "does not say the model type"),
        "name-characters": (h.replace('name: "NEW"', "name: new!") + "...\n",
                            "takes only the characters"),
        "name-no-value": (h.replace('name: "NEW"', "name:") + "...\n", "needs a value"),
        "field-no-value": (h + "Trim Step:\n  Trim Step Elevator:\n...\n", "needs a value"),
        "section-scalar": (h + "Trim Step: 4\n...\n", "holds fields"),
        "null-key": (h + "~: 5\n...\n", "a key has no name"),
        "list": (h + "Trim Step: [4, 4]\n...\n", "lists are not used"),
        "anchor": (h + "Trim Step: &x\n  Trim Step Elevator: 4\n...\n", "anchors are not used"),
        "alias": (h + "Timer: *x\n...\n", "not YAML"),
        "tag": (h + "Trim Step:\n  Trim Step Elevator: !!int 4\n...\n", "tags are not used"),
        "too-deep": (h + "Trim Step:\n  Trim Step Elevator:\n    deeper: 4\n...\n",
                     "nests no deeper"),
        "tabs-and-anchors": ("a: &x [1, 2]\nb: *x\n\t- c\n...\n", "lists are not used"),
        "two-documents": (h + "---\n" + h + "...\n", "one model only"),
        "not-a-mapping": ("just words\n...\n", "a mapping of names"),
        "unclosed-quote": (h.replace('name: "NEW"', 'name: "NEW') + "...\n", "not YAML"),
        "raw-offset": (h + "raw bytes:\n  0x12345: 00\n...\n", "is not an offset"),
        "raw-byte": (h + "raw bytes:\n  0x0100: 0G\n...\n", "two hex digits"),
        "raw-past-end": (h + "raw bytes:\n  0x0313: 00 00\n...\n", "run past"),
        "raw-magic": (h + "raw bytes:\n  0x0003: 37\n...\n", "fixed magic"),
        "raw-no-bytes": (h + "raw bytes:\n  0x0100:\n...\n", "gives no bytes"),
        "raw-scalar": (h + "raw bytes: 00\n...\n", "holds lines"),
        "zero-byte": (h + "Timer:\n  \0\n...\n", "zero byte"),
        "comments-only": ("# a comment\n\n", "empty"),
        "empty": ("", "empty"),
    }


def model_text_seeds(cli, work):
    """Small texts for the fuzzer (one section and a few fields each, some broken in one way each);
    the whole texts go to a corpus of their own, too slow to fuzz from but worth a run by hand."""
    texts = {kind: export(cli, work / f"{kind}.dv7") for kind in ("heli", "aero", "changed")}
    for kind, text in texts.items():
        write("model_text_full", f"valid-{kind}.yaml", text)
    heli = texts["heli"]
    write("model_text_full", "cut-in-a-line", heli[: len(heli) // 2])
    write("model_text_full", "crlf", texts["aero"].replace("\n", "\r\n"))
    write("model_text_full", "cr-only", heli.replace("\n", "\r"))
    write("model_text_full", "unknown-field",
          heli.replace("\n...\n", "\n  No Such Field: 1\n...\n"))

    small = {}
    parts = {kind: text_parts(text) for kind, text in texts.items()}
    for kind in ("heli", "aero"):
        header, sections, raw = parts[kind]
        small[f"header-{kind}"] = small_text(header)
        for name, fields in sections:
            small[f"{kind}-{slug(name)}"] = small_text(header, (name, few(fields)))
        small[f"{kind}-raw-bytes"] = small_text(header, ("raw bytes", raw[:2] + raw[-1:]))
    header, sections, _ = parts["changed"]
    changed = dict(sections)
    small["changed-name-power-timer"] = small_text(
        header, ("Name,Type & Power", changed["Name,Type & Power"]), ("Timer", changed["Timer"]))
    trim_step = small["heli-trim-step"]
    small["crlf"] = trim_step.replace("\n", "\r\n")
    small["cr-only"] = trim_step.replace("\n", "\r")
    small["comment-after-end-line"] = trim_step + "# kept aside\n\n"
    small["end-line-comment"] = trim_step.replace("\n...\n", "\n... # the end\n")
    small["quoted-and-odd-case"] = trim_step.replace("Trim Step:", '"trim STEP":').replace(
        "Trim Step Elevator:", "'trim step elevator':")
    for name, text in small.items():
        refusal = import_refusal(cli, text)
        if refusal is not None:
            sys.exit(f"the seed {name} should import but does not: {refusal}")
        write("model_text_fuzzer", name, text)

    for name, (text, words) in broken_model_texts(parts["heli"][0]).items():
        refusal = import_refusal(cli, text)
        if refusal is None or words not in refusal:
            sys.exit(f"the seed broken-{name} should be refused for \"{words}\": {refusal}")
        write("model_text_fuzzer", f"broken-{name}", text)
    return texts


def dictionary_entry(text):
    escaped = "".join(
        "\\" + chr(b) if chr(b) in "\\\"" else chr(b) if 0x20 <= b < 0x7F else f"\\x{b:02X}"
        for b in text.encode())
    return f'"{escaped}"'


# What YAML and the text's layout spell besides the names: keys and values, comments, quotes,
# the end line, and the shapes the reader refuses (lists, anchors, aliases, tags, documents).
YAML_WORDS = [": ", ":\n", "\n  ", "\r\n", "...\n", "---\n", "# ", "\"", "'", "\\", "~", "0x",
              "[", "]", "{", "}", ", ", "- ", "&", "*", "!", "!!", "|", ">", "? ", "%YAML 1.2"]


def model_text_dictionary(cli, work, texts):
    """The libFuzzer dictionary of model texts: the header's keys, the sections' and fields' names
    both model types write, every named value the editor offers, the ends of the ranges, and
    YAML's punctuation. All but the punctuation comes from trimwell-cli."""
    names = set()
    for text in texts.values():
        header, sections, _ = text_parts(text)
        names.update(line.split(":", 1)[0] for line in header)
        names.add("raw bytes")
        for section, fields in sections:
            names.add(section)
            names.update(line.strip().split(": ", 1)[0].rstrip(":") for line in fields)
    values = set()
    for kind in ("heli", "aero"):
        shown = subprocess.run([cli, "show", str(work / f"{kind}.dv7"), "--ranges", "--all",
                                "--unknown"], check=True, capture_output=True, text=True).stdout
        for line in shown.splitlines():
            if "-----" in line:
                continue
            offers = re.split(r" {2,}", line.strip())[-1]
            if offers == "-" or " characters of " in offers:
                continue
            span = re.fullmatch(r"(-?[0-9.]+)\.\.(-?[0-9.]+)( in steps of ([0-9.]+))?", offers)
            if span:
                values.update(v for v in span.group(1, 2, 4) if v)
            else:
                values.update(offers.split(", "))
    folder = ROOT / "tests" / "fuzz"
    lines = ["# SPDX-License-Identifier: GPL-3.0-or-later",
             "# Copyright (C) The Trimwell authors",
             "",
             "# Written by scripts/make-fuzz-seeds.py. Pass it to model_text_fuzzer as",
             "# -dict=tests/fuzz/model_text.dict.",
             "", "# Header keys, sections and fields."]
    # libFuzzer refuses a dictionary with a word over 64 bytes; such a name is left to the seeds.
    lines += [dictionary_entry(n) for n in sorted(names) if len(n.encode()) <= 64]
    lines += ["", "# Named values and the ends and steps of ranges."]
    lines += [dictionary_entry(v) for v in sorted(values - names)]
    lines += ["", "# YAML."]
    lines += [dictionary_entry(w) for w in YAML_WORDS]
    (folder / "model_text.dict").write_text("\n".join(lines) + "\n")


def ini_seeds():
    full = (
        "[Config]\nLanguage=de\nDefaultType=1\n\n[ListView]\nSortColumn=0\nShowOffset=1\n"
        "ShowRawData=0\nShowUnknownData=1\nShowAllData=0\n\n[Window]\nLeft=-8\nTop=0\n"
        "Width=800\nHeight=600\nShowToolbar=1\n\n[Interface]\nPort=/dev/ttyUSB0\n"
        + "".join(f"ModelName{n}=MOD {n}\n" for n in range(1, 16))
        + "\n[LoadHistory]\nFile0=/models/heli.dv7\nFile1='C:\\Models\\aero.bin'\nA=x.dv7\n"
    )
    write("ini_fuzzer", "full", full)
    write("ini_fuzzer", "bom-crlf", "\ufeff" + full.replace("\n", "\r\n"))
    write("ini_fuzzer", "empty", "")
    write("ini_fuzzer", "quotes-and-case",
          "[config]\nLANGUAGE=\"en\"\n[window]\nshowtoolbar=true\nLeft=+12\nTop=99999999999\n")
    write("ini_fuzzer", "broken-lines",
          "[Config\nLanguage\n=value\n[]\n=\n; comment\n# other\n[Window]\nWidth==5\n")
    write("ini_fuzzer", "multi-line-marker", "[Config]\nLanguage=<<<END\nde\nEND\n")


def blocks(count, start=1, complement_ok=True):
    data = b""
    for number in range(start, start + count):
        n = number & 0xFF
        complement = (0xFF - n) if complement_ok else n
        body = bytes((n * 7 + i) & 0xFF for i in range(128))
        data += bytes([0x01, n, complement]) + body + b"\0\0"  # CRCs are put right by the fuzzer
    return data


def block_receiver_seeds():
    # Three leading bytes: operation (bit 7: put CRCs right), slot, buffer size / 8.
    read = bytes([0x81, 3, 99])
    write_ = bytes([0x82, 3, 99])
    write("block_receiver_fuzzer", "read-seven-blocks", read + blocks(7) + b"\x04")
    write("block_receiver_fuzzer", "read-bad-complement", read + blocks(7, complement_ok=False))
    write("block_receiver_fuzzer", "read-line-drops", read + blocks(3))
    write("block_receiver_fuzzer", "read-repeated-block", read + blocks(2) + blocks(6) + b"\x04")
    write("block_receiver_fuzzer", "read-extra-block", read + blocks(8) + b"\x04")
    write("block_receiver_fuzzer", "read-small-buffer", bytes([0x81, 3, 1]) + blocks(7) + b"\x04")
    write("block_receiver_fuzzer", "write-acks", write_ + b"C" + b"\x06" * 8)
    write("block_receiver_fuzzer", "write-naks", write_ + b"C" + b"\x15" * 12)
    write("block_receiver_fuzzer", "information", bytes([0, 0, 0]) + b"devention\r\nDEVO 7 v1.0\r\n")
    write("block_receiver_fuzzer", "connect", bytes([3, 0, 0]) + b"devention")
    write("block_receiver_fuzzer", "connect-wrong-reply", bytes([3, 0, 0]) + b"deventio\0n")


CATALOGUE_PO = """msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"

#: TFRMDEVO7TRANSFER.BTNGETMODELS.CAPTION
msgid "Read model names"
msgstr "Modellnamen lesen"

#: up02.err_invalidslot
#, c-format
msgid "Invalid model slot %d"
msgstr "Ung\u00fcltiger Modellspeicher %d"

msgctxt "TFRMDEVO7MODEL.TSMODELWING.CAPTION"
msgid "Wing"
msgstr "Tragfl\u00e4che"

#, fuzzy
msgid "Exit Program"
msgstr "Programm beenden"
"""


def catalogue_seeds(work):
    po = work / "de.po"
    po.write_text(CATALOGUE_PO, encoding="utf-8")
    mo = work / "de.mo"
    subprocess.run(["msgfmt", "-o", str(mo), str(po)], check=True)
    data = mo.read_bytes()
    write("catalogue_fuzzer", "valid.po", CATALOGUE_PO)
    write("catalogue_fuzzer", "valid.mo", data)
    write("catalogue_fuzzer", "truncated.mo", data[: len(data) // 2])
    write("catalogue_fuzzer", "wrong-magic.mo", b"\0\0\0\0" + data[4:])
    # The count of strings set far beyond the file.
    write("catalogue_fuzzer", "huge-count.mo", data[:8] + b"\xff\xff\xff\x7f" + data[12:])
    # The table of original strings pointing past the end.
    write("catalogue_fuzzer", "offsets-out-of-range.mo", data[:12] + b"\xff\xff\xff\x00" + data[16:])
    write("catalogue_fuzzer", "unclosed-quote.po", 'msgid "Read model names\nmsgstr "x"\n')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        work = pathlib.Path(folder)
        model_file_seeds(model_files(cli, work))
        model_text_dictionary(cli, work, model_text_seeds(cli, work))
        catalogue_seeds(work)
    ini_seeds()
    block_receiver_seeds()


if __name__ == "__main__":
    main()
