"""The stand-in's flat JSON cleaner and writer: a value never breaks the
wire form, whatever its removals join together, and keeps its line breaks."""

import unittest

import flatjson


class CleanTest(unittest.TestCase):
    def test_removals_that_join_a_new_sequence_are_cleaned_again(self):
        cases = [
            ('}},{,{', ''),
            ('a}},{,{b', 'ab'),
            ('"",",""', '"'),
            ('"},{,"', ''),
            ('"","},{,""', '"'),
            ('two\\r\\nlines', 'two\r\nlines'),
            ('plain "quoted" text, {braces}', 'plain "quoted" text, {braces}'),
        ]
        for raw, expected in cases:
            raw = raw.replace('\\n', '\n').replace('\\r', '\r')
            with self.subTest(raw=raw):
                cleaned = flatjson.clean(raw)
                self.assertEqual(cleaned, expected)
                for seq in ('","', '},{'):
                    self.assertNotIn(seq, cleaned)

    def test_a_written_row_reads_back_as_one_row(self):
        rows = [[('_id', 'r1'), ('nota', 'a}},{,{"b":"c')], [('_id', 'r2'), ('nota', 'x"",",""y')]]
        back = flatjson.read(flatjson.write(rows))
        self.assertEqual([[k for k, _ in pairs] for pairs in back], [['_id', 'nota'], ['_id', 'nota']])
        self.assertEqual([flatjson.value(pairs, '_id') for pairs in back], ['r1', 'r2'])


if __name__ == '__main__':
    unittest.main()
