"""The stand-in web service's synchronisation scripts: row upload and
download per device, confirmations, deletion marks, and the account's
last-change date and sync time."""

import json
import os
import re

import flatjson
from service_store import TABLE_ORDER, Refused, Transaction, norm_email, sync_table

ITEM_LIMIT = 5000            # items the program's JSON reader takes from one answer
DELETIONS_PER_ANSWER = ITEM_LIMIT // 3
FILLER_TABLE = 'SIGUE'
FULL_DOWNLOAD_MINUTES = 10   # a full download left unfinished longer starts afresh
_ROW_KEYS = ('TAULA', 'ACCION', 'CANT_COLS', 'COLUMNAS_TIPO', 'COLUMNAS')
_COLUMN_NAME = re.compile(r'^[A-Za-z_][A-Za-z0-9_]{0,63}$')
_MOMENT = re.compile(r'^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$')
_DECIMAL = re.compile(r'^\d+(\.\d+)?$')


class _Walk:
    """The rows a device still needs, without walking what it already has:
    rows stored after its cursor (in store order, skipping those it holds
    as they are), then rows it was sent and did not confirm (oldest sending
    first)."""

    def __init__(self, db, device, account, cursor):
        self.db, self.device, self.account, self.cursor = db, device, account, cursor
        self.last_seq = None        # the last stored row looked at after the cursor
        self.newer_done = False

    def rows(self):
        seen = set()
        newer = self.db.execute('SELECT tabla, row_id, columns, seq FROM rows WHERE account=? AND seq>? ORDER BY seq',
                                (self.account, self.cursor))
        for table, row_id, columns, seq in newer:
            self.last_seq = seq
            held = self.db.execute("SELECT confirmed_seq FROM delivery WHERE device=? AND kind='row' AND account=? "
                                   "AND tabla=? AND row_id=?", (self.device, self.account, table, row_id)).fetchone()
            if held and held[0] == seq:
                continue
            seen.add((table, row_id))
            yield table, row_id, columns, seq
        self.newer_done = True
        for table, row_id in self.db.execute(
                "SELECT tabla, row_id FROM delivery WHERE device=? AND kind='row' AND account=? "
                "AND sent_seq IS NOT NULL AND (confirmed_seq IS NULL OR confirmed_seq<>sent_seq) "
                "ORDER BY sent_tick", (self.device, self.account)).fetchall():
            if (table, row_id) in seen:
                continue
            row = self.db.execute('SELECT columns, seq FROM rows WHERE account=? AND tabla=? AND row_id=?',
                                  (self.account, table, row_id)).fetchone()
            if row:
                yield table, row_id, row[0], row[1]

    def cursor_after(self, chosen, cut):
        """Up to where the next answer can start: past every row looked at,
        unless the answer was cut, then past the last newer row it holds."""
        if not cut or self.newer_done:
            return self.last_seq
        taken = [s for _, _, _, s in chosen if s > self.cursor]
        return max(taken) if taken else self.cursor


class SyncScripts:
    def _next_seq(self, count=1):
        first = int(self._meta('seq', '0')) + 1
        self._set_meta('seq', str(first + count - 1))
        return first

    def _tick(self):
        tick = int(self._meta('tick', '0')) + 1
        self._set_meta('tick', str(tick))
        return tick

    def _sync_request(self, f):
        """(email, device, account, 'own'|'free') of a synchronisation form."""
        email = self._require_login(f.get('usuario_ry'), f.get('password_ry'))
        device = f.get('Android_id').strip()
        if not device:
            raise Refused('device')
        account = f.get('id_cuenta')
        return email, device, account, self._own_account(email, account)

    def _do_upload(self, req, header, objects, ep):
        email = self._require_login(flatjson.value(header, 'USUARI'), flatjson.value(header, 'PASS_USUARI'))
        device = flatjson.value(header, 'ANDROID_ID').strip()
        if not device:
            raise Refused('device')
        rows = [self._parse_upload_row(o) for o in objects]
        carried = {r['account'] for r in rows if r['table'] == 'COMPTES'}
        for account in {r['account'] for r in rows}:
            if self._own_account(email, account) == 'free' and account not in carried:
                raise Refused('account')
        applied = rows[:self._apply_limit(req, len(rows))]
        with Transaction(self._db):
            first = self._next_seq(len(applied)) if applied else 0
            for account in {r['account'] for r in applied}:
                self._db.execute('INSERT OR IGNORE INTO accounts(account, email) VALUES(?,?)', (account, email))
            data = []
            for n, r in enumerate(applied):
                data.append((r['account'], r['table'], r['id'], json.dumps(r['columns']),
                             json.dumps(r['types']), first + n, device))
            self._db.executemany(
                'INSERT INTO rows(account, tabla, row_id, columns, types, seq, origin) VALUES(?,?,?,?,?,?,?) '
                'ON CONFLICT(account, tabla, row_id) DO UPDATE SET columns=excluded.columns, types=excluded.types, '
                'seq=excluded.seq, origin=excluded.origin', data)
            self._db.executemany(
                "INSERT INTO delivery(device, kind, account, tabla, row_id, sent_seq, confirmed_seq) "
                "VALUES(?, 'row', ?, ?, ?, ?, ?) ON CONFLICT(device, kind, account, tabla, row_id) DO UPDATE SET "
                "sent_seq=excluded.sent_seq, confirmed_seq=excluded.confirmed_seq",
                [(device, d[0], d[1], d[2], d[5], d[5]) for d in data])
            # An upload brings a deleted row back: its deletion mark goes.
            # Only rows that had a mark: the delivery table has no index on
            # the row alone, and a first upload of a large account would
            # otherwise walk the account's deliveries once per row.
            keys = [(d[0], d[1], d[2]) for d in data]
            marked = [k for k in keys if self._db.execute(
                'SELECT 1 FROM deletions WHERE account=? AND tabla=? AND row_id=?', k).fetchone()]
            self._db.executemany('DELETE FROM deletions WHERE account=? AND tabla=? AND row_id=?', marked)
            self._db.executemany("DELETE FROM delivery WHERE kind='del' AND account=? AND tabla=? AND row_id=?", marked)
        if len(applied) < len(rows):
            raise Refused('partial')
        return 'CORRECTO'

    def _parse_upload_row(self, pairs):
        table = sync_table(flatjson.value(pairs, 'TAULA'))
        if table is None:
            raise Refused('table')
        if flatjson.value(pairs, 'ACCION') != 'INSERTAR':
            raise Refused('body')
        names = flatjson.value(pairs, 'COLUMNAS').split(',')
        types = flatjson.value(pairs, 'COLUMNAS_TIPO').split(',')
        count = flatjson.value(pairs, 'CANT_COLS')
        if not count.isdigit() or int(count) != len(names) or len(types) != len(names):
            raise Refused('body')
        exact = {}
        for k, v in pairs:
            if k not in _ROW_KEYS:
                exact.setdefault(k, v)
        columns, kept_types = [], []
        for name, kind in zip(names, types):
            if not _COLUMN_NAME.match(name) or name not in exact:
                raise Refused('body')
            if name.lower() == 'sync_mod':
                continue
            value = exact[name]
            if table == 'COMPTES' and name.lower() == 'compt_pass_online':
                value = ''
            columns.append([name, value])
            kept_types.append(kind)
        by_lower = {n.lower(): v for n, v in columns}
        row_id = by_lower.get('_id', '')
        account = row_id if table == 'COMPTES' else by_lower.get('id_cuenta', '')
        if not row_id:
            raise Refused('body')
        if not account:
            raise Refused('account')
        return {'table': table, 'id': row_id, 'account': account, 'columns': columns, 'types': kept_types}

    def _do_download(self, req, f, ep):
        email, device, account, state = self._sync_request(f)
        if state == 'free':
            return 'VACIO'
        with Transaction(self._db):
            if f.get('Todos') == 'SI':
                started = self._db.execute('SELECT started FROM full_download WHERE device=? AND account=?',
                                           (device, account)).fetchone()
                if not started or self.now() - started[0] > FULL_DOWNLOAD_MINUTES * 60:
                    # Everything again: what this device was sent or sent
                    # itself is forgotten, and the walk starts at the beginning.
                    self._db.execute("DELETE FROM delivery WHERE device=? AND kind='row' AND account=?",
                                     (device, account))
                    self._db.execute('DELETE FROM download_cursor WHERE device=? AND account=?', (device, account))
                    self._db.execute('INSERT OR REPLACE INTO full_download(device, account, started) VALUES(?,?,?)',
                                     (device, account, self.now()))
            cursor = self._db.execute('SELECT seq FROM download_cursor WHERE device=? AND account=?',
                                      (device, account)).fetchone()
            walk = _Walk(self._db, device, account, cursor[0] if cursor else 0)
            chosen, cut = self._fill_page(walk.rows())
            if walk.last_seq is not None:
                self._db.execute('INSERT OR REPLACE INTO download_cursor(device, account, seq) VALUES(?,?,?)',
                                 (device, account, walk.cursor_after(chosen, cut)))
            if not chosen:
                self._db.execute('DELETE FROM full_download WHERE device=? AND account=?', (device, account))
                return 'VACIO'
            tick = self._tick()
            self._db.executemany(
                "INSERT INTO delivery(device, kind, account, tabla, row_id, sent_seq, sent_tick) "
                "VALUES(?, 'row', ?, ?, ?, ?, ?) ON CONFLICT(device, kind, account, tabla, row_id) DO UPDATE SET "
                "sent_seq=excluded.sent_seq, sent_tick=excluded.sent_tick",
                [(device, account, t, i, s, tick) for t, i, _, s in chosen])
            if not cut:
                self._db.execute('DELETE FROM full_download WHERE device=? AND account=?', (device, account))
        return self._page_text(chosen, cut)

    def _fill_page(self, cursor):
        """The rows of one answer, within the item limit, and whether rows were left out."""
        chosen = []
        union = {}      # table -> column names in order
        per_table = {}  # table -> rows chosen
        items = 0
        for table, row_id, columns, seq in cursor:
            names = [n for n, _ in json.loads(columns)]
            known = union.get(table, [])
            extra = [n for n in names if n not in known]
            cost = 1 + len(known) + len(extra) + len(extra) * per_table.get(table, 0)
            if items + cost > ITEM_LIMIT:
                return chosen, True
            union[table] = known + extra
            per_table[table] = per_table.get(table, 0) + 1
            items += cost
            chosen.append((table, row_id, columns, seq))
        return chosen, False

    def _page_text(self, chosen, cut):
        ordered = sorted(chosen, key=lambda r: (TABLE_ORDER[r[0]], r[3]))
        union = {}
        for table, _, columns, _ in ordered:
            known = union.setdefault(table, [])
            known.extend(n for n, _ in json.loads(columns) if n not in known)
        objects = []
        for table, _, columns, _ in ordered:
            values = dict(json.loads(columns))
            objects.append([('TAULA', table)] + [(n, values.get(n, '')) for n in union[table]])
        if cut:
            # Fill up to the exact limit so the program knows it must ask again.
            rest = ITEM_LIMIT - flatjson.count_items(objects)
            if rest > 0:
                objects.append([('TAULA', FILLER_TABLE)] + [('sigue%d' % n, '') for n in range(1, rest)])
        return flatjson.write(objects)

    def _do_select_total(self, req, f, ep):
        email, device, account, state = self._sync_request(f)
        if f.get('taula') != 'ELIMINACIONES':
            raise Refused('table')
        if state == 'free':
            return 'VACIO'
        with Transaction(self._db):
            if f.get('Todos') == 'SI':
                # A device that lost its data lists every deletion again.
                self._db.execute("DELETE FROM delivery WHERE device=? AND kind='del' AND account=?", (device, account))
            marks = self._db.execute(
                "SELECT x.tabla, x.row_id, x.seq FROM deletions x LEFT JOIN delivery d ON d.device=? "
                "AND d.kind='del' AND d.account=x.account AND d.tabla=x.tabla AND d.row_id=x.row_id "
                "WHERE x.account=? AND (d.confirmed_seq IS NULL OR d.confirmed_seq<>x.seq) "
                "ORDER BY COALESCE(d.sent_tick, 0), x.seq LIMIT ?", (device, account, DELETIONS_PER_ANSWER)).fetchall()
            if not marks:
                return 'VACIO'
            tick = self._tick()
            self._db.executemany(
                "INSERT INTO delivery(device, kind, account, tabla, row_id, sent_seq, sent_tick) "
                "VALUES(?, 'del', ?, ?, ?, ?, ?) ON CONFLICT(device, kind, account, tabla, row_id) DO UPDATE SET "
                "sent_seq=excluded.sent_seq, sent_tick=excluded.sent_tick",
                [(device, account, t, i, s, tick) for t, i, s in marks])
        return flatjson.write([[('TAULA', t), ('_ID', i), ('ID_CUENTA', account)] for t, i, _ in marks])

    def _do_confirm(self, req, f, ep):
        email = self._require_login(f.get('usuario_ry'), f.get('password_ry'))
        device = f.get('Android_id').strip()
        if not device:
            raise Refused('device')
        rows, marks = [], []
        entries = [e for e in (f.get('ids_confirmar') or '').split('#') if e]
        parsed = []
        for entry in entries:
            table, sep, row_id = entry.partition(';')
            if not sep or not row_id:
                raise Refused('body')
            if table == 'ELIMINACIONES':
                parsed.append(('del', None, row_id))
            elif sync_table(table):
                parsed.append(('row', sync_table(table), row_id))
            else:
                raise Refused('table')
        applied = parsed[:self._apply_limit(req, len(parsed))]
        for kind, table, row_id in applied:
            (marks if kind == 'del' else rows).append((device, table, row_id, email) if kind == 'row'
                                                      else (device, row_id, email))
        with Transaction(self._db):
            self._db.executemany(
                "UPDATE delivery SET confirmed_seq=sent_seq WHERE device=? AND kind='row' AND tabla=? AND row_id=? "
                "AND sent_seq IS NOT NULL AND account IN (SELECT account FROM accounts WHERE email=?)", rows)
            self._db.executemany(
                "UPDATE delivery SET confirmed_seq=sent_seq WHERE device=? AND kind='del' AND row_id=? "
                "AND sent_seq IS NOT NULL AND account IN (SELECT account FROM accounts WHERE email=?)", marks)
        if len(applied) < len(parsed):
            raise Refused('partial')
        return 'CORRECTO'

    def _do_deletions(self, req, header, objects, ep):
        email = self._require_login(flatjson.value(header, 'usuario_ry'), flatjson.value(header, 'password_ry'))
        device = flatjson.value(header, 'ANDROID_ID').strip()
        if not device:
            raise Refused('device')
        account = flatjson.value(header, 'ID_CUENTA')
        state = self._own_account(email, account)
        wanted = []
        for pairs in objects:
            table = sync_table(flatjson.value(pairs, 'TAULA_AFECTADA'))
            row_id = flatjson.value(pairs, 'ID_ELIMINAR')
            if table is None:
                raise Refused('table')
            if not row_id:
                raise Refused('body')
            wanted.append((table, row_id))
        if state == 'free':
            return 'CORRECTO'   # nothing of an unknown account is kept here
        applied = wanted[:self._apply_limit(req, len(wanted))]
        gone_files = []
        with Transaction(self._db):
            keys = list(dict.fromkeys(applied))
            known = self._known_keys(account, keys)
            keys = [k for k in keys if k in known]
            first = self._next_seq(len(keys)) if keys else 0
            marks = [(account, t, i, first + n, device) for n, (t, i) in enumerate(keys)]
            plain = [(account, t, i) for t, i in keys]
            self._db.executemany('DELETE FROM rows WHERE account=? AND tabla=? AND row_id=?', plain)
            self._db.executemany("DELETE FROM delivery WHERE kind='row' AND account=? AND tabla=? AND row_id=?", plain)
            self._db.executemany('INSERT OR REPLACE INTO deletions(account, tabla, row_id, seq, origin) '
                                 'VALUES(?,?,?,?,?)', marks)
            self._db.executemany(
                "INSERT INTO delivery(device, kind, account, tabla, row_id, sent_seq, confirmed_seq) "
                "VALUES(?, 'del', ?, ?, ?, ?, ?) ON CONFLICT(device, kind, account, tabla, row_id) DO UPDATE "
                "SET sent_seq=excluded.sent_seq, confirmed_seq=excluded.confirmed_seq",
                [(device, a, t, i, q, q) for a, t, i, q, _ in marks])
            file_ids = [(account, i) for t, i in keys if t == 'FICHEROS']
            for file_id in file_ids:
                stored = self._db.execute('SELECT path FROM files WHERE account=? AND file_id=?', file_id).fetchone()
                if stored:
                    gone_files.append(stored[0])
            self._db.executemany('DELETE FROM files WHERE account=? AND file_id=?', file_ids)
        # Files cannot roll back: removed only once the deletion is committed.
        for path in gone_files:
            try:
                os.remove(os.path.join(self.copies_dir, path))
            except FileNotFoundError:
                pass
        if len(applied) < len(wanted):
            raise Refused('partial')
        return 'CORRECTO'

    def _known_keys(self, account, keys):
        """The (table, id) pairs among `keys` that the service holds a row or a mark of."""
        found = set()
        for start in range(0, len(keys), 500):  # within SQLite's limit of bound values
            chunk = keys[start:start + 500]
            values = ','.join('(?,?)' for _ in chunk)
            params = [p for k in chunk for p in k]
            found.update(self._db.execute(
                'WITH wanted(tabla, row_id) AS (VALUES %s) '
                'SELECT w.tabla, w.row_id FROM wanted w WHERE EXISTS (SELECT 1 FROM rows r WHERE r.account=? '
                'AND r.tabla=w.tabla AND r.row_id=w.row_id) OR EXISTS (SELECT 1 FROM deletions x WHERE x.account=? '
                'AND x.tabla=w.tabla AND x.row_id=w.row_id)' % values, params + [account, account]).fetchall())
        return found

    def _do_last_change(self, req, f, ep):
        email = self._require_login(f.get('usuario_ry'), f.get('password_ry'))
        account = f.get('id_cuenta')
        if self._own_account(email, account) != 'own':
            raise Refused('account')
        moment = f.get('fecha_a_insertar')
        if not _MOMENT.match(moment):
            return 'ERROR=FECHA'
        with Transaction(self._db):
            # The later date wins: a device whose clock is behind, or that
            # notifies late, never moves the account's date back. Moment
            # texts of one form compare in time order.
            self._db.execute('UPDATE accounts SET last_change=? WHERE account=? AND last_change<?',
                             (moment, account, moment))
        return 'CORRECTO'

    def _do_sync_time(self, req, f, ep):
        email = self._require_login(f.get('usuario_ry'), f.get('password_ry'))
        account = f.get('id_cuenta')
        if self._own_account(email, account) != 'own':
            raise Refused('account')
        seconds = f.get('tiempo')
        if not _DECIMAL.match(seconds):
            return 'ERROR=TIEMPO'
        with Transaction(self._db):
            self._db.execute('INSERT INTO sync_times(account, email, seconds, program_version, program, received) '
                             'VALUES(?,?,?,?,?,?)', (account, email, seconds, f.get('version_programa'),
                                                     f.get('programa'), self._stamp()))
        return 'CORRECTO'

    # Test hook for large downloads: many rows of one account stored at once.
    def _control_put_rows(self, args):
        """{user, device, account, table, rows: [{name: value}]}: each row stored as another device's upload."""
        email = norm_email(args.get('user'))
        table = sync_table(args.get('table'))
        account = args.get('account') or ''
        rows = args.get('rows') or []
        if table is None or not account or not rows:
            return {'error': 'rows need a synchronised table and an account'}
        if self._owner(account) not in (None, email):
            return {'error': 'account'}
        device = args.get('device') or 'CONTROL'
        data = []
        for columns in rows:
            pairs = [[str(k), str(v)] for k, v in columns.items() if str(k).lower() != 'sync_mod']
            names = {k.lower(): v for k, v in pairs}
            if not names.get('_id'):
                return {'error': 'a row without _id'}
            data.append((names['_id'], json.dumps(pairs), json.dumps(['CADENA'] * len(pairs))))
        with Transaction(self._db):
            self._db.execute('INSERT OR IGNORE INTO accounts(account, email) VALUES(?,?)', (account, email))
            first = self._next_seq(len(data))
            self._db.executemany(
                'INSERT OR REPLACE INTO rows(account, tabla, row_id, columns, types, seq, origin) VALUES(?,?,?,?,?,?,?)',
                [(account, table, i, c, t, first + n, device) for n, (i, c, t) in enumerate(data)])
        return {'ok': True, 'count': len(data)}
