"""Test hooks of the stand-in web service: state dumps, reset, demo users,
reset codes, the version answer, stored reports, and rows put or deleted as
another device would."""

import json
import os
import shutil

from service_store import Refused, Transaction, md5_hex, norm_email, sync_table
from service_reports import UP_TO_DATE
from service_users import plausible_user


class ControlHooks:
    def _control_state(self, args):
        db = self._db
        rows = {}
        for account, table, row_id, columns, seq, origin in db.execute(
                'SELECT account, tabla, row_id, columns, seq, origin FROM rows ORDER BY account, tabla, seq'):
            rows.setdefault(account, {}).setdefault(table, {})[row_id] = dict(json.loads(columns))
        return {
            'users': [{'user': e, 'user_key': k} for e, k in db.execute('SELECT email, user_key FROM users ORDER BY email')],
            'accounts': [{'account': a, 'user': e, 'last_change': c}
                         for a, e, c in db.execute('SELECT account, email, last_change FROM accounts ORDER BY account')],
            'rows': rows,
            'row_origins': [{'account': a, 'table': t, 'id': i, 'seq': s, 'device': o} for a, t, i, s, o in
                            db.execute('SELECT account, tabla, row_id, seq, origin FROM rows ORDER BY seq')],
            'deletions': [{'account': a, 'table': t, 'id': i, 'seq': s, 'device': o} for a, t, i, s, o in
                          db.execute('SELECT account, tabla, row_id, seq, origin FROM deletions ORDER BY seq')],
            'confirmations': [{'device': d, 'kind': k, 'account': a, 'table': t, 'id': i, 'sent': s, 'confirmed': c}
                              for d, k, a, t, i, s, c in db.execute(
                                  'SELECT device, kind, account, tabla, row_id, sent_seq, confirmed_seq FROM delivery '
                                  'ORDER BY device, kind, account, tabla, row_id')],
            'files': [{'account': a, 'id': i, 'path': p, 'kind': k, 'size': s}
                      for a, i, p, k, s in db.execute('SELECT account, file_id, path, kind, size FROM files')],
            'sync_times': [{'account': a, 'user': e, 'seconds': s, 'program_version': v, 'program': p}
                           for a, e, s, v, p in db.execute(
                               'SELECT account, email, seconds, program_version, program FROM sync_times ORDER BY n')],
        }

    def _control_reset(self, args):
        with Transaction(self._db):
            for (name,) in self._db.execute("SELECT name FROM sqlite_master WHERE type='table'").fetchall():
                self._db.execute('DELETE FROM "%s"' % name)
        shutil.rmtree(self.copies_dir, ignore_errors=True)
        if os.path.exists(self.codes_file):
            os.remove(self.codes_file)
        return {'ok': True}

    def _control_add_user(self, args):
        email = norm_email(args.get('user') or args.get('email'))
        digest = args.get('password_md5') or md5_hex(args.get('password') or '')
        if not plausible_user(email, digest):
            return {'error': 'a user needs an e-mail address and a password'}
        with Transaction(self._db):
            self._db.execute('DELETE FROM users WHERE email=?', (email,))
            key = self._add_user(email, digest)
        return {'user': email, 'user_key': key}

    def _control_reset_code(self, args):
        row = self._db.execute('SELECT code FROM reset_codes WHERE email=?',
                               (norm_email(args.get('user')),)).fetchone()
        return {'code': row[0] if row else None}

    def _control_set_version(self, args):
        with Transaction(self._db):
            self._set_meta('version_answer', args.get('answer', UP_TO_DATE))
        return {'ok': True}

    def _control_statistics(self, args):
        return {'reports': [dict(json.loads(f), received=r) for r, f in
                            self._db.execute('SELECT received, fields FROM statistics ORDER BY n')]}

    def _control_errors(self, args):
        return {'errors': [{'device': d, 'ID': i, 'FECHA_ERROR': fe, 'TIPO': t, 'DESCRIPCION': de, 'program': p}
                           for d, i, fe, t, de, p in self._db.execute(
                               'SELECT device, error_id, fecha, tipo, descripcion, program FROM errors '
                               'ORDER BY received, fecha DESC')]}

    def _control_put_row(self, args):
        """Stores a row as another device's upload would: {user, device, table, columns: {name: value}}."""
        email = norm_email(args.get('user'))
        table = sync_table(args.get('table'))
        columns = [[str(k), str(v)] for k, v in (args.get('columns') or {}).items() if str(k).lower() != 'sync_mod']
        if table is None or not columns:
            return {'error': 'a row needs a synchronised table and columns'}
        pairs = [('TAULA', table), ('ACCION', 'INSERTAR'), ('CANT_COLS', str(len(columns))),
                 ('COLUMNAS_TIPO', ','.join('CADENA' for _ in columns)), ('COLUMNAS', ','.join(n for n, _ in columns))]
        try:
            row = self._parse_upload_row(pairs + [tuple(c) for c in columns])
            if self._own_account(email, row['account']) == 'free' and table != 'COMPTES':
                return {'error': 'unknown account'}
        except Refused as refusal:
            return {'error': refusal.reason}
        device = args.get('device') or 'CONTROL'
        with Transaction(self._db):
            seq = self._next_seq()
            self._db.execute('INSERT OR IGNORE INTO accounts(account, email) VALUES(?,?)', (row['account'], email))
            self._db.execute(
                'INSERT OR REPLACE INTO rows(account, tabla, row_id, columns, types, seq, origin) VALUES(?,?,?,?,?,?,?)',
                (row['account'], table, row['id'], json.dumps(row['columns']), json.dumps(row['types']), seq, device))
            self._db.execute('DELETE FROM deletions WHERE account=? AND tabla=? AND row_id=?',
                             (row['account'], table, row['id']))
        return {'ok': True, 'seq': seq}

    def _control_delete_row(self, args):
        """Deletes a row as another device would: {account, table, id, device}."""
        account, table, row_id = args.get('account'), sync_table(args.get('table')), args.get('id')
        if table is None or not row_id or self._owner(account) is None:
            return {'error': 'unknown row'}
        device = args.get('device') or 'CONTROL'
        with Transaction(self._db):
            seq = self._next_seq()
            self._db.execute('DELETE FROM rows WHERE account=? AND tabla=? AND row_id=?', (account, table, row_id))
            self._db.execute('INSERT OR REPLACE INTO deletions(account, tabla, row_id, seq, origin) VALUES(?,?,?,?,?)',
                             (account, table, row_id, seq, device))
        return {'ok': True, 'seq': seq}
