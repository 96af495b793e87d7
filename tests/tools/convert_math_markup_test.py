#!/usr/bin/python3
"""tools/convert-math-markup: its rewriting rules, its --check on small files of its own, and the
shipped content, which must hold no sub- or superscript written the ad-hoc way."""
import importlib.machinery
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "convert-math-markup")


def load_tool():
    loader = importlib.machinery.SourceFileLoader("convert_math_markup", TOOL)
    spec = importlib.util.spec_from_loader(loader.name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


tool = load_tool()


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True, check=False)


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as file:
        file.write(json.dumps(data, indent=2, ensure_ascii=False) + "\n")


class Rules(unittest.TestCase):
    CONVERTED = [
        ("v_rms = √(3RT/M)", "v_{rms} = √(3RT/M)"),
        ("γ = C_p/C_v", "γ = C_{p}/C_{v}"),
        ("x^2 + y^2 = r^2", "x^{2} + y^{2} = r^{2}"),
        ("k = A e^(−Eₐ/RT)", "k = A e^{−Eₐ/RT}"),
        ("1 mm = 10^-3 m", "1 mm = 10^{-3} m"),
        ("K = 10^8.02.", "K = 10^{8.02}."),
        ("V_sI_s = V_pI_p", "V_{s}I_{s} = V_{p}I_{p}"),
        ("E = ½k_BT", "E = ½k_{B}T"),
        ("K_p = K_c(RT)^Δn_g", "K_{p} = K_{c}(RT)^{Δn_{g}}"),
        ("d/dx ∫_g(x)^h(x) f(t) dt", "d/dx ∫_{g(x)}^{h(x)} f(t) dt"),
        ("∫_(g(x))^(h(x)) f", "∫_{g(x)}^{h(x)} f"),
        ("y·e^(∫P dx) = ∫Q e^(∫P dx) dx", "y·e^{∫P dx} = ∫Q e^{∫P dx} dx"),
        ("A_yĵ + A_zk̂", "A_{y}ĵ + A_{z}k̂"),
        ("Q = nC_vΔT", "Q = nC_{v}ΔT"),
        ("S_∞ = a/(1 − r)", "S_{∞} = a/(1 − r)"),
        ("K_α/K_Rn", "K_{α}/K_{Rn}"),
        ("(m_AgX/m) and (m_CO₂/m)", "(m_{AgX}/m) and (m_{CO₂}/m)"),
        ("(1 + x)^(1/x) → e", "(1 + x)^{1/x} → e"),
        ("lim f(x)^g(x)", "lim f(x)^{g(x)}"),
        ("x_1 + x_12y", "x_{1} + x_{12}y"),
    ]
    LEFT_ALONE = [
        "v_{rms} and x^{2} are already markup",
        "see https://example.com/a_b?c=x^2",
        "see www.example.com/a_b",
        "write to jee_help@example.org",
        "the keys user_id and question_text",
        "MAX_SCORE and CHAPTER_ID",
        "open paper_2024.pdf",
        "fill in the ___ blank",
        "2 ^ 3 with spaces",
        "an escaped a\\_b",
        "x^(1 never closed",
        "ends with x^",
        "under_ score",
    ]

    def test_converted(self):
        for written, expected in self.CONVERTED:
            with self.subTest(written=written):
                self.assertEqual(tool.convert(written), expected)
                self.assertEqual(tool.problems(expected), [])
                self.assertEqual(tool.convert(expected), expected)  # a second run changes nothing

    def test_left_alone(self):
        for text in self.LEFT_ALONE:
            with self.subTest(text=text):
                self.assertEqual(tool.convert(text), text)

    def test_problems(self):
        cases = [
            ("x^2", [(1, "ad-hoc")]),
            ("x^{2", [(1, "unclosed")]),
            ("see https://example.com/a_b", []),
            ("x^(1 never closed", [(1, "ad-hoc")]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(tool.problems(text), expected)


class OnFiles(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        write_json(
            self.path("notes.json"),
            [
                {"id": "n1", "title": "Gases x_1", "keyPoints": ["v_rms = √(3RT/M)", "plain"], "content": "none"},
                {"id": "n2", "title": "Kept", "keyPoints": [], "content": "C_p − C_v = R"},
            ],
        )
        write_json(self.path("crash_course.json"), [{"day": 1, "title": "Day", "tasks": ["x^2 stays"]}])

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.path(name), encoding="utf-8") as file:
            return file.read()

    def test_check_lists_then_convert_rewrites_only_those_texts(self):
        before_notes = self.read("notes.json").splitlines()
        before_course = self.read("crash_course.json")

        check = run("--check", self.dir)
        self.assertEqual(check.returncode, 1)
        self.assertIn("notes.json #0 (n1) keyPoints[0]: ad-hoc", check.stdout)
        self.assertIn("notes.json #1 (n2) content: ad-hoc", check.stdout)
        self.assertNotIn("title", check.stdout)  # a note's title is drawn as plain text
        self.assertEqual(self.read("notes.json").splitlines(), before_notes)

        converted = run(self.dir)
        self.assertEqual(converted.returncode, 0, converted.stderr)
        self.assertIn("2 texts converted", converted.stdout)
        after = self.read("notes.json").splitlines()
        changed = [(old, new) for old, new in zip(before_notes, after) if old != new]
        self.assertEqual(len(after), len(before_notes))
        self.assertEqual(
            changed,
            [
                ('      "v_rms = √(3RT/M)",', '      "v_{rms} = √(3RT/M)",'),
                ('    "content": "C_p − C_v = R"', '    "content": "C_{p} − C_{v} = R"'),
            ],
        )
        self.assertEqual(self.read("crash_course.json"), before_course)
        self.assertEqual(run("--check", self.dir).returncode, 0)

    def test_check_reports_an_unclosed_group(self):
        write_json(self.path("formulas.json"), [{"id": "f1", "title": "t", "expression": "x^{2 + 1", "description": ""}])
        check = run("--check", self.dir)
        self.assertEqual(check.returncode, 1)
        self.assertIn("formulas.json #0 (f1) expression: unclosed", check.stdout)

    def test_a_file_in_another_layout_is_not_rewritten(self):
        with open(self.path("formulas.json"), "w", encoding="utf-8") as file:
            file.write('[{"id": "f1", "title": "t", "expression": "x^2", "description": ""}]')
        result = run(self.dir)
        self.assertEqual(result.returncode, 2)
        self.assertIn("not in the layout", result.stderr)
        self.assertIn('"x^2"', self.read("formulas.json"))


class ShippedContent(unittest.TestCase):
    def test_no_ad_hoc_sub_or_superscripts_left(self):
        check = run("--check")
        self.assertEqual(check.returncode, 0, check.stdout[-3000:])


if __name__ == "__main__":
    unittest.main()
