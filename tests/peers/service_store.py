"""The stand-in web service's store: its SQLite schema, transactions, and the
account and credential lookups every script shares."""

import hashlib
import hmac
import secrets
import time

# The synchronised tables, in the program's queue order.
SYNC_TABLES = (
    'COMPTES', 'CATEGORIES', 'FORMA_DE_PAGO', 'OPCIONS_A_GUARDAR', 'PLANTILLAS', 'PRESUPUESTOS',
    'REL_PRES_FILTR_CATEGORIAS', 'REL_PRES_FILTR_CUENTAS', 'MOVIMENTS', 'CUPONES', 'DEUDAS',
    'DEUDA_PAGOS', 'LISTA_COMPRAS', 'LISTA_VALORES', 'CAMPOS_AUXILIARES', 'REPETICIONES',
    'SALDOS_INICIALES', 'OBJETIVOS', 'REL_OBJ_FILTR_CAT', 'REL_OBJ_FILTR_CUE', 'FICHEROS')
TABLE_ORDER = {t: i for i, t in enumerate(SYNC_TABLES)}

PBKDF2_ROUNDS = 10000

SCHEMA = """
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(email TEXT PRIMARY KEY, salt BLOB NOT NULL, verifier BLOB NOT NULL,
  user_key TEXT NOT NULL UNIQUE, created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts(account TEXT PRIMARY KEY, email TEXT NOT NULL,
  last_change TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS accounts_email ON accounts(email);
CREATE TABLE IF NOT EXISTS rows(account TEXT NOT NULL, tabla TEXT NOT NULL, row_id TEXT NOT NULL,
  columns TEXT NOT NULL, types TEXT NOT NULL, seq INTEGER NOT NULL, origin TEXT NOT NULL,
  PRIMARY KEY(account, tabla, row_id));
CREATE INDEX IF NOT EXISTS rows_seq ON rows(account, seq);
CREATE TABLE IF NOT EXISTS deletions(account TEXT NOT NULL, tabla TEXT NOT NULL, row_id TEXT NOT NULL,
  seq INTEGER NOT NULL, origin TEXT NOT NULL, PRIMARY KEY(account, tabla, row_id));
CREATE TABLE IF NOT EXISTS delivery(device TEXT NOT NULL, kind TEXT NOT NULL, account TEXT NOT NULL,
  tabla TEXT NOT NULL, row_id TEXT NOT NULL, sent_seq INTEGER, sent_tick INTEGER, confirmed_seq INTEGER,
  PRIMARY KEY(device, kind, account, tabla, row_id));
CREATE INDEX IF NOT EXISTS delivery_confirm ON delivery(device, kind, row_id);
CREATE INDEX IF NOT EXISTS delivery_account ON delivery(account);
CREATE INDEX IF NOT EXISTS delivery_open ON delivery(device, kind, account, sent_tick)
  WHERE sent_seq IS NOT NULL AND (confirmed_seq IS NULL OR confirmed_seq<>sent_seq);
CREATE TABLE IF NOT EXISTS download_cursor(device TEXT NOT NULL, account TEXT NOT NULL, seq INTEGER NOT NULL,
  PRIMARY KEY(device, account));
CREATE TABLE IF NOT EXISTS full_download(device TEXT NOT NULL, account TEXT NOT NULL, started REAL NOT NULL,
  PRIMARY KEY(device, account));
CREATE TABLE IF NOT EXISTS reset_codes(email TEXT PRIMARY KEY, code TEXT NOT NULL, created REAL NOT NULL,
  tries INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS statistics(n INTEGER PRIMARY KEY, received TEXT NOT NULL, fields TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS errors(device TEXT NOT NULL, error_id TEXT NOT NULL, fecha TEXT, tipo TEXT,
  descripcion TEXT, program TEXT, received TEXT NOT NULL, PRIMARY KEY(device, error_id));
CREATE TABLE IF NOT EXISTS sync_times(n INTEGER PRIMARY KEY, account TEXT NOT NULL, email TEXT NOT NULL,
  seconds TEXT NOT NULL, program_version TEXT, program TEXT, received TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS files(account TEXT NOT NULL, file_id TEXT NOT NULL, path TEXT NOT NULL,
  kind TEXT, item TEXT, created TEXT, size INTEGER, PRIMARY KEY(account, file_id));
"""


class Refused(Exception):
    """A request the service answers with a refusal word."""

    def __init__(self, reason):
        super().__init__(reason)
        self.reason = reason


def md5_hex(text):
    return hashlib.md5(text.encode('utf-8')).hexdigest()


def norm_email(email):
    return (email or '').strip().lower()


def sync_table(name):
    """The canonical name of a synchronised table, or None."""
    upper = (name or '').strip().upper()
    return upper if upper in TABLE_ORDER else None


class Store:
    """Shared lookups; the service sets self._db, self.now and its folders."""

    def _stamp(self):
        return time.strftime('%Y-%m-%d %H:%M:%S', time.gmtime(self.now()))

    def _meta(self, key, default):
        row = self._db.execute('SELECT value FROM meta WHERE key=?', (key,)).fetchone()
        return row[0] if row else default

    def _set_meta(self, key, value):
        self._db.execute('INSERT OR REPLACE INTO meta(key, value) VALUES(?,?)', (key, value))

    def _apply_limit(self, req, total):
        k = (getattr(req, 'options', None) or {}).get('apply_first')
        return total if k is None else max(0, min(int(k), total))

    def _verifier(self, salt, digest):
        return hashlib.pbkdf2_hmac('sha256', digest.encode('utf-8'), salt, PBKDF2_ROUNDS)

    def _add_user(self, email, digest):
        salt = secrets.token_bytes(16)
        key = secrets.token_hex(16)
        self._db.execute('INSERT INTO users(email, salt, verifier, user_key, created) VALUES(?,?,?,?,?)',
                         (email, salt, self._verifier(salt, digest), key, self._stamp()))
        return key

    def _login(self, email, digest):
        """(user key, None) or (None, 'no_user' | 'bad_pass')."""
        row = self._db.execute('SELECT salt, verifier, user_key FROM users WHERE email=?',
                               (norm_email(email),)).fetchone()
        if row is None:
            return None, 'no_user'
        if not hmac.compare_digest(self._verifier(row[0], (digest or '').strip().lower()), row[1]):
            return None, 'bad_pass'
        return row[2], None

    def _require_login(self, email, digest):
        key, _ = self._login(email, digest)
        if key is None:
            raise Refused('login')
        return norm_email(email)

    def _owner(self, account):
        row = self._db.execute('SELECT email FROM accounts WHERE account=?', (account,)).fetchone()
        return row[0] if row else None

    def _own_account(self, email, account):
        """'own', 'free' (nobody's yet) or refuses an account of another user."""
        if not account:
            raise Refused('account')
        owner = self._owner(account)
        if owner is None:
            return 'free'
        if owner != email:
            raise Refused('account')
        return 'own'


class Fields:
    """Form fields in wire order; a missing field reads as ''."""

    def __init__(self, pairs):
        self.pairs = [(str(k), '' if v is None else str(v)) for k, v in pairs]
        self._first = {}
        for k, v in self.pairs:
            self._first.setdefault(k, v)

    def get(self, name):
        return self._first.get(name, '')


class Transaction:
    """BEGIN IMMEDIATE ... COMMIT, rolled back when the block raises."""

    def __init__(self, db):
        self.db = db

    def __enter__(self):
        self.db.execute('BEGIN IMMEDIATE')
        return self.db

    def __exit__(self, kind, value, trace):
        self.db.execute('COMMIT' if kind is None else 'ROLLBACK')
        return False
