"""Flat JSON as the stand-in web service reads and writes it.

The program exchanges an array of flat objects whose keys and values are all
quoted texts, with no blanks between tokens and no escape sequences: a value
may hold a raw double quote or backslash. Standard JSON parsers reject or
misread such bodies, so this module reads and writes the form itself.

An object is a list of (key, value) pairs in wire order; a body is a list of
objects.
"""

# Sequences the program's reader would take for token boundaries; a value
# holding them is cut there, so the writer drops them as the program does.
# Line breaks are no boundary: they travel inside a value as typed.
_BREAKING = ('","', '},{')


def clean(text):
    """The text with every sequence that would break the wire form removed.

    Passes repeat until one changes nothing, as the program's cleaner does:
    a removal can join its neighbours into a new breaking sequence.
    """
    while True:
        cleaned = text
        for seq in _BREAKING:
            cleaned = cleaned.replace(seq, '')
        if cleaned == text:
            return cleaned
        text = cleaned


def write(objects):
    """The body for a list of objects; '' when there is no pair at all."""
    parts = []
    for pairs in objects:
        if not pairs:
            continue
        inner = ','.join('"%s":"%s"' % (clean(str(k)), clean(str(v))) for k, v in pairs)
        parts.append('{' + inner + '}')
    if not parts:
        return ''
    return '[' + ','.join(parts) + ']'


def count_items(objects):
    """Number of key/value items the program's reader fills for these objects."""
    return sum(len(pairs) for pairs in objects)


class FlatJsonError(ValueError):
    pass


def _skip_blanks(text, i):
    while i < len(text) and text[i] in ' \t\r\n\ufeff':
        i += 1
    return i


def _quoted_end(text, start, terminators):
    """Index of the closing quote of a quoted token that opens at `start`.

    The token ends at the first double quote followed by one of the
    terminator texts; an earlier quote belongs to the value. Like the
    program's reader, a pair ends only at a comma right between two quotes,
    so a value may hold a quote, blanks or a line break and then a comma.
    """
    i = start + 1
    while True:
        q = text.find('"', i)
        if q < 0:
            raise FlatJsonError('unterminated text at %d' % start)
        j = q + 1
        for term in terminators:
            if term == '<end>':
                if j >= len(text):
                    return q
            elif text.startswith(term, j):
                k = _skip_blanks(text, j + 1)
                if term == ':':
                    return q
                if term == ',':
                    # a further pair starts with its key's quote
                    if j + 1 < len(text) and text[j + 1] == '"':
                        return q
                    continue
                # "}" closes the object only when the next object, the end of
                # the array or the end of the text follows.
                if k >= len(text) or text[k] == ',' or (text[k] == ']' and _skip_blanks(text, k + 1) >= len(text)):
                    return q
        i = q + 1


def read(text):
    """The objects of a flat JSON body; raises FlatJsonError when malformed."""
    if text is None:
        raise FlatJsonError('no body')
    i = _skip_blanks(text, 0)
    if i >= len(text) or text[i] != '[':
        raise FlatJsonError('no array')
    i = _skip_blanks(text, i + 1)
    objects = []
    if i < len(text) and text[i] == ']':
        return objects
    while True:
        if i >= len(text) or text[i] != '{':
            raise FlatJsonError('object expected at %d' % i)
        i = _skip_blanks(text, i + 1)
        pairs = []
        if i < len(text) and text[i] == '}':
            i += 1
        else:
            while True:
                if i >= len(text) or text[i] != '"':
                    raise FlatJsonError('key expected at %d' % i)
                kend = _quoted_end(text, i, (':',))
                key = text[i + 1:kend]
                i = _skip_blanks(text, kend + 1)
                i = _skip_blanks(text, i + 1)  # the colon
                if i < len(text) and text[i] == '"':
                    vend = _quoted_end(text, i, (',', '}'))
                    value = text[i + 1:vend]
                    i = _skip_blanks(text, vend + 1)
                else:
                    # Unquoted word (null, a number): up to the next "," or "}".
                    j = i
                    while j < len(text) and text[j] not in ',}':
                        j += 1
                    value = text[i:j].strip()
                    i = j
                pairs.append((key, value))
                if i < len(text) and text[i] == ',':
                    i = _skip_blanks(text, i + 1)
                    continue
                if i < len(text) and text[i] == '}':
                    i += 1
                    break
                raise FlatJsonError('"," or "}" expected at %d' % i)
        objects.append(pairs)
        i = _skip_blanks(text, i)
        if i < len(text) and text[i] == ',':
            i = _skip_blanks(text, i + 1)
            continue
        if i < len(text) and text[i] == ']':
            if _skip_blanks(text, i + 1) != len(text):
                raise FlatJsonError('text after the array')
            return objects
        raise FlatJsonError('"," or "]" expected at %d' % i)


def value(pairs, key, default=''):
    """The value of the first pair whose key equals `key`, ignoring case."""
    wanted = key.lower()
    for k, v in pairs:
        if k.lower() == wanted:
            return v
    return default
