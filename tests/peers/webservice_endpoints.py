"""The stand-in Tallyro web service: what each script under Tallyro_Segur/ does.

The transport (webservice.py) checks TLS and Basic auth and hands every request
to Service.handle; this module checks the access phrase and protocol version of
the script, then acts on a small SQLite store in the data folder.

Choices a real sync service has to make, and what this one does:

Refusals. A wrong or missing access phrase or version is answered with status
200 and a word, never with data:
  - online-user scripts (Login/*, Selects/Check_user_existe): "ERROR_CONEXION";
  - Realizar_sincronizacion: a word of 4 characters ("ERRF" phrase, "ERRV"
    version, "ERRL" login, "ERRD" device, "ERRC" account, "ERRT" table, "ERRJ"
    malformed body, "ERRP" applied only in part), because the program takes an
    answer of 5 characters or more to that script as an acceptance;
  - every other script: "ERROR=FRASE_CLAU", "ERROR=VERSION", "ERROR=LOGIN",
    "ERROR=CUENTA", "ERROR=TAULA", ... (the program knows the "ERROR=" prefix).
A script called with another method than POST gets 405; an unknown path 404;
an unexpected failure 500. Phrases are compared in constant time; a phrase
left empty in the settings refuses every call of its script.

Users. E-mail addresses are compared trimmed and in lower case. The service
keeps a salted PBKDF2 verifier of the MD5 digest the program sends, never the
digest itself. Each user gets a random user key (the login's second field),
which also names the user's file folder. Reset codes are 6 digits, valid for
60 minutes; asking again while one is valid answers "EMAIL_YA_HABIA_SIDO_ENV"
and keeps that code; 5 wrong tries void it. The "mail" is appended to
data_dir/reset_codes.txt and control("reset_code") returns the code.
Other answers than those the program names: login "USUARIO_NO_EXISTE" (unknown
user); creation "USUARIO_YA_EXISTE", "EMAIL_INCORRECTO", "PASSWORD_INCORRECTO"
(not a 32-digit digest); user check "NO_EXISTE"; password change
"CODIGO_INCORRECTO" (wrong, used, expired or worn-out code), "PASSWORD_VACIO".

Accounts. An account belongs to the user whose upload first carried its
COMPTES row; rows of an unknown account are refused unless that row is in the
same upload, and no user reads or writes another user's account. Questions
about an account nobody owns yet (a new online account's first download) are
answered "VACIO". The account's last-change date is whatever
Notificar_ultimo_cambio stored last (empty until then).

Rows. Every row is kept under (account, table, _id), with its columns in the
order the upload named them ("sync_mod" dropped, the COMPTES online-password
column blanked: the service holds no copy of a login secret in its data). An
upload is an upsert that replaces the whole row (the last device to
synchronise wins) and gets a new sequence number; it clears a deletion mark of
the same row. One upload is applied in one transaction.

Devices. For every device the service remembers which version of each row and
deletion mark it last received and which one it confirmed. A row is pending
for a device until the device confirms the version it was sent, or uploaded
that version itself; a newer upload by another device makes it pending again.
Rows sent but not yet confirmed go after those never sent, so a device that
cannot apply some rows still gets the rest. "Todos"="SI" starts a full
download: the device's confirmations of the account are forgotten once, and
the session ends with the first answer that was not cut (or is dropped when
left unfinished for 10 minutes).

Download size. The program reads at most 5000 key/value items of an answer.
When the pending rows need more, the answer carries whole rows only and is
filled up to exactly 5000 items with one object of the table "SIGUE" (no
synchronised table, so the program skips it); the program then sees a cut
answer, confirms what it applied and asks again. Rows of one table in one
answer carry the same keys in the same order (a column a row lacks is sent
empty). Deletion lists carry at most 1666 marks (3 items each).

Deletions. Notificar_eliminaciones removes the row and keeps a mark for the
other devices (only for rows the service had); a FICHEROS deletion also
removes the stored file. Deletions for an account nobody owns are accepted
and change nothing. Login/eliminar_usuari.php removes one online account of
the user with all its rows, marks and files.

Files. pujar_fitxer stores the file part under
data_dir/Copies_users/<user key>-Tallyro_copies/Adjuntos/<account>/<id>.<ext>
(every part checked: no separators, no "..", no empty or over-long part) and
answers "COMPLETE"; GET Tallyro_Segur/Copies_users/... serves it, 404 when
absent.

Test hooks: request option {"apply_first": k} applies only the first k rows of
an upload, deletion upload or confirmation, commits them and answers as a
service that failed there. control(): state, reset, add_user, reset_code,
set_version, statistics, errors, put_row, delete_row.
"""

import hashlib
import hmac
import json
import os
import re
import secrets
import shutil
import sqlite3
import tempfile
import threading
import time
import sys
import urllib.parse

# The transport loads this file by its path; its sibling modules sit beside it.
_HERE = os.path.dirname(os.path.abspath(__file__))
if _HERE not in sys.path:
    sys.path.insert(0, _HERE)

import flatjson  # noqa: E402

# The synchronised tables, in the program's queue order.
SYNC_TABLES = (
    'COMPTES', 'CATEGORIES', 'FORMA_DE_PAGO', 'OPCIONS_A_GUARDAR', 'PLANTILLAS', 'PRESUPUESTOS',
    'REL_PRES_FILTR_CATEGORIAS', 'REL_PRES_FILTR_CUENTAS', 'MOVIMENTS', 'CUPONES', 'DEUDAS',
    'DEUDA_PAGOS', 'LISTA_COMPRAS', 'LISTA_VALORES', 'CAMPOS_AUXILIARES', 'REPETICIONES',
    'SALDOS_INICIALES', 'OBJETIVOS', 'REL_OBJ_FILTR_CAT', 'REL_OBJ_FILTR_CUE', 'FICHEROS')
_TABLE_ORDER = {t: i for i, t in enumerate(SYNC_TABLES)}

ROOT = 'Tallyro_Segur/'
COPIES = 'Copies_users/'
ITEM_LIMIT = 5000            # items the program's JSON reader takes from one answer
DELETIONS_PER_ANSWER = ITEM_LIMIT // 3
FILLER_TABLE = 'SIGUE'
CODE_MINUTES = 60
CODE_TRIES = 5
PBKDF2_ROUNDS = 10000
UP_TO_DATE = 'ACTUALIZADO'
FULL_DOWNLOAD_MINUTES = 10   # a full download left unfinished longer starts afresh
_ROW_KEYS = ('TAULA', 'ACCION', 'CANT_COLS', 'COLUMNAS_TIPO', 'COLUMNAS')

TEXT = 'text/plain; charset=utf-8'

_COLUMN_NAME = re.compile(r'^[A-Za-z_][A-Za-z0-9_]{0,63}$')
_MD5_HEX = re.compile(r'^[0-9a-f]{32}$')
_EMAIL = re.compile(r'^[^@\s]+@[^@\s]+\.[^@\s]+$')
_MOMENT = re.compile(r'^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$')
_DECIMAL = re.compile(r'^\d+(\.\d+)?$')
_SAFE_PART = re.compile(r'^[A-Za-z0-9_+\-][A-Za-z0-9_+\-.]{0,99}$')
_EXTENSION = re.compile(r'^[A-Za-z0-9]{1,10}$')

# Refusal styles, see the module text.
ONLINE, SHORT, PLAIN = 'online', 'short', 'plain'
_SHORT_WORDS = {'phrase': 'ERRF', 'version': 'ERRV', 'login': 'ERRL', 'device': 'ERRD',
                'account': 'ERRC', 'table': 'ERRT', 'body': 'ERRJ', 'partial': 'ERRP'}
_PLAIN_WORDS = {'phrase': 'ERROR=FRASE_CLAU', 'version': 'ERROR=VERSION', 'login': 'ERROR=LOGIN',
                'device': 'ERROR=DISPOSITIVO', 'account': 'ERROR=CUENTA', 'table': 'ERROR=TAULA',
                'body': 'ERROR=DATOS', 'partial': 'ERROR=PARCIAL'}


class Refused(Exception):
    """A request the service answers with a refusal word."""

    def __init__(self, reason):
        super().__init__(reason)
        self.reason = reason


class Endpoint:
    def __init__(self, handler, phrase_key, body, phrase_field, version_field, version, style):
        self.handler = handler
        self.phrase_key = phrase_key
        self.body = body                  # 'form' or 'json'
        self.phrase_field = phrase_field  # form field, or the header key of a JSON body
        self.version_field = version_field
        self.version = version
        self.style = style

    def refusal(self, reason):
        if self.style == ONLINE:
            return 'ERROR_CONEXION' if reason in ('phrase', 'version') else 'ERROR_GENERAL'
        if self.style == SHORT:
            return _SHORT_WORDS.get(reason, 'ERRJ')
        return _PLAIN_WORDS.get(reason, 'ERROR=' + reason.upper())


ENDPOINTS = {
    'Login/login.php': Endpoint('login', 'login', 'form', 'android_quelto_guapo', 'android_version', '4', ONLINE),
    'Login/crear_usuari.php': Endpoint('create_user', 'login', 'form', 'android_quelto_guapo', 'android_version', '3', ONLINE),
    'Selects/Check_user_existe.php': Endpoint('check_user', 'check_user', 'form', 'frase_clau', 'version', '2', ONLINE),
    'Login/pedir_codigo_reset.php': Endpoint('reset_code', 'reset_code', 'form', 'frase_clau', 'version', '2', ONLINE),
    'Login/canvi_de_paraula_entrada.php': Endpoint('change_password', 'change_password', 'form', 'frase_clau', 'version', '2', ONLINE),
    'Login/eliminar_usuari.php': Endpoint('delete_account', 'delete_user', 'form', 'android_quelto_guapo', 'android_version', '2', ONLINE),
    'Sincronitza/Obtener_cuentas_y_estadisticas.php': Endpoint('accounts', 'accounts', 'form', 'frase_clau', 'version', '2', PLAIN),
    'Selects/Windows_es_ultima_version.php': Endpoint('version', 'version', 'form', 'frase_clau', 'version', '2', PLAIN),
    'Upload/Notificar_estadisticas.php': Endpoint('statistics', 'statistics', 'form', 'frase_clau', 'version', '2', PLAIN),
    'Upload/Notificar_errores.php': Endpoint('errors', 'errors', 'json', 'PARAULA_CLAU', 'VERSION', '2', PLAIN),
    'Sincronitza/Select_total.php': Endpoint('select_total', 'select_total', 'form', 'frase_clau', 'version', '4', PLAIN),
    'Sincronitza/Confirma_valores.php': Endpoint('confirm', 'confirm', 'form', 'frase_clau', 'version', '4', PLAIN),
    'Upload/Notificar_eliminaciones.php': Endpoint('deletions', 'deletions', 'json', 'PARAULA_CLAU', 'VERSION', '2', PLAIN),
    'Sincronitza/Select_totes_taules.php': Endpoint('download', 'download', 'form', 'frase_clau', 'version', '3', PLAIN),
    'Sincronitza/Realizar_sincronizacion.php': Endpoint('upload', 'sync', 'json', 'PARAULA_CLAU', 'VERSION', '5', SHORT),
    'Sincronitza/Notificar_ultimo_cambio.php': Endpoint('last_change', 'last_change', 'form', 'frase_clau', 'version', '2', PLAIN),
    'Sincronitza/Notificar_tiempo_sync.php': Endpoint('sync_time', 'sync_time', 'form', 'frase_clau', 'version', '2', PLAIN),
    'Upload/pujar_fitxer.php': Endpoint('file_upload', 'file_upload', 'form', 'frase_clau', 'version', '5', PLAIN),
}

_SCHEMA = """
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(email TEXT PRIMARY KEY, salt BLOB NOT NULL, verifier BLOB NOT NULL,
  user_key TEXT NOT NULL UNIQUE, created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts(account TEXT PRIMARY KEY, email TEXT NOT NULL,
  last_change TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS accounts_email ON accounts(email);
CREATE TABLE IF NOT EXISTS rows(account TEXT NOT NULL, tabla TEXT NOT NULL, row_id TEXT NOT NULL,
  columns TEXT NOT NULL, types TEXT NOT NULL, seq INTEGER NOT NULL, origin TEXT NOT NULL,
  PRIMARY KEY(account, tabla, row_id));
CREATE TABLE IF NOT EXISTS deletions(account TEXT NOT NULL, tabla TEXT NOT NULL, row_id TEXT NOT NULL,
  seq INTEGER NOT NULL, origin TEXT NOT NULL, PRIMARY KEY(account, tabla, row_id));
CREATE TABLE IF NOT EXISTS delivery(device TEXT NOT NULL, kind TEXT NOT NULL, account TEXT NOT NULL,
  tabla TEXT NOT NULL, row_id TEXT NOT NULL, sent_seq INTEGER, sent_tick INTEGER, confirmed_seq INTEGER,
  PRIMARY KEY(device, kind, account, tabla, row_id));
CREATE INDEX IF NOT EXISTS delivery_confirm ON delivery(device, kind, row_id);
CREATE INDEX IF NOT EXISTS delivery_account ON delivery(account);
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


def md5_hex(text):
    return hashlib.md5(text.encode('utf-8')).hexdigest()


def _norm_email(email):
    return (email or '').strip().lower()


def _table(name):
    """The canonical name of a synchronised table, or None."""
    upper = (name or '').strip().upper()
    return upper if upper in _TABLE_ORDER else None


def _safe_part(part):
    return bool(_SAFE_PART.match(part or '')) and '..' not in part


class Service:
    def __init__(self, data_dir, settings):
        self.data_dir = os.path.abspath(data_dir)
        os.makedirs(self.data_dir, exist_ok=True)
        self.settings = settings or {}
        self.phrases = dict(self.settings.get('phrases') or {})
        self.copies_dir = os.path.join(self.data_dir, 'Copies_users')
        self.codes_file = os.path.join(self.data_dir, 'reset_codes.txt')
        self.now = time.time          # tests may pin the clock
        self._lock = threading.RLock()
        self._db = sqlite3.connect(os.path.join(self.data_dir, 'service.db'),
                                   check_same_thread=False, isolation_level=None)
        self._db.execute('PRAGMA journal_mode=WAL')
        self._db.executescript(_SCHEMA)

    # ----- entry points -------------------------------------------------

    def handle(self, req):
        with self._lock:
            try:
                return self._handle(req)
            except Exception:  # a failing script gives a server error, never a success word
                import traceback
                traceback.print_exc()
                return 500, b'Internal Server Error', TEXT

    def control(self, command, args=None):
        args = args or {}
        with self._lock:
            fn = getattr(self, '_control_' + command, None)
            if fn is None:
                return {'error': 'unknown command: %s' % command}
            return fn(args)

    # ----- dispatch -----------------------------------------------------

    def _handle(self, req):
        path = urllib.parse.unquote(req.path or '').lstrip('/')
        if not path.startswith(ROOT):
            return 404, b'404 Not Found', TEXT
        script = path[len(ROOT):]
        if script.startswith(COPIES):
            if req.method not in ('GET', 'HEAD'):
                return 405, b'405 Method Not Allowed', TEXT
            return self._serve_copy(script[len(COPIES):], req.method == 'HEAD')
        endpoint = ENDPOINTS.get(script)
        if endpoint is None:
            return 404, b'404 Not Found', TEXT
        if req.method != 'POST':
            return 405, b'405 Method Not Allowed', TEXT
        try:
            if endpoint.body == 'json':
                try:
                    objects = flatjson.read(req.json_text if req.json_text is not None
                                            else (req.body or b'').decode('utf-8'))
                except (flatjson.FlatJsonError, UnicodeDecodeError):
                    raise Refused('body')
                if not objects:
                    raise Refused('body')
                header = objects[0]
                get = lambda name: flatjson.value(header, name)
                self._check_frame(endpoint, get(endpoint.phrase_field), get(endpoint.version_field))
                answer = getattr(self, '_do_' + endpoint.handler)(req, header, objects[1:], endpoint)
            else:
                fields = _Fields(req.fields or [])
                self._check_frame(endpoint, fields.get(endpoint.phrase_field), fields.get(endpoint.version_field))
                answer = getattr(self, '_do_' + endpoint.handler)(req, fields, endpoint)
        except Refused as refusal:
            answer = endpoint.refusal(refusal.reason)
        return 200, answer.encode('utf-8'), TEXT

    def _check_frame(self, endpoint, phrase, version):
        expected = self.phrases.get(endpoint.phrase_key) or ''
        if not expected or not hmac.compare_digest((phrase or '').encode('utf-8'), expected.encode('utf-8')):
            raise Refused('phrase')
        if version != endpoint.version:
            raise Refused('version')

    # ----- users --------------------------------------------------------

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
                               (_norm_email(email),)).fetchone()
        if row is None:
            return None, 'no_user'
        if not hmac.compare_digest(self._verifier(row[0], (digest or '').strip().lower()), row[1]):
            return None, 'bad_pass'
        return row[2], None

    def _require_login(self, email, digest):
        key, _ = self._login(email, digest)
        if key is None:
            raise Refused('login')
        return _norm_email(email)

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

    def _do_login(self, req, f, ep):
        email = f.get('android_email')
        key, why = self._login(email, f.get('android_password'))
        if key is None:
            return 'USUARIO_NO_EXISTE' if why == 'no_user' else 'PASSWORD_INCORRECTO'
        if f.get('enviar_last_sync') == 'SI':
            row = self._db.execute('SELECT last_change FROM accounts WHERE account=? AND email=?',
                                   (f.get('id_cuenta'), _norm_email(email))).fetchone()
            return 'CORRECTO;%s;%s' % (key, row[0] if row else '')
        return 'CORRECTO;' + key

    def _do_create_user(self, req, f, ep):
        email = _norm_email(f.get('android_email'))
        digest = (f.get('android_password') or '').strip().lower()
        if not _EMAIL.match(email):
            return 'EMAIL_INCORRECTO'
        if not _MD5_HEX.match(digest):
            return 'PASSWORD_INCORRECTO'
        if self._db.execute('SELECT 1 FROM users WHERE email=?', (email,)).fetchone():
            return 'USUARIO_YA_EXISTE'
        with _Transaction(self._db):
            self._add_user(email, digest)
        return 'CORRECTO'

    def _do_check_user(self, req, f, ep):
        found = self._db.execute('SELECT 1 FROM users WHERE email=?', (_norm_email(f.get('usuario')),)).fetchone()
        return 'EXISTE' if found else 'NO_EXISTE'

    def _do_reset_code(self, req, f, ep):
        email = _norm_email(f.get('android_email'))
        if not self._db.execute('SELECT 1 FROM users WHERE email=?', (email,)).fetchone():
            return 'USUARIO_NO_EXISTE'
        now = self.now()
        row = self._db.execute('SELECT created FROM reset_codes WHERE email=?', (email,)).fetchone()
        if row and now - row[0] < CODE_MINUTES * 60:
            return 'EMAIL_YA_HABIA_SIDO_ENV'
        code = '%06d' % secrets.randbelow(1000000)
        with _Transaction(self._db):
            self._db.execute('INSERT OR REPLACE INTO reset_codes(email, code, created, tries) VALUES(?,?,?,0)',
                             (email, code, now))
        self._write_mail(email, f, code)
        return 'EMAIL_OK'

    def _write_mail(self, email, f, code):
        # The stand-in's outgoing mail: a person reads the code here.
        lines = ['Date: ' + self._stamp(), 'To: ' + email, 'Subject: ' + f.get('sujeto'), '',
                 f.get('explicacion_inicial'), f.get('texto'), '%s %s' % (f.get('str_codigo_conf'), code), '----', '']
        with open(self.codes_file, 'a', encoding='utf-8') as out:
            out.write('\n'.join(lines))

    def _do_change_password(self, req, f, ep):
        email = _norm_email(f.get('android_email'))
        if not self._db.execute('SELECT 1 FROM users WHERE email=?', (email,)).fetchone():
            return 'USUARIO_NO_EXISTE'
        row = self._db.execute('SELECT code, created, tries FROM reset_codes WHERE email=?', (email,)).fetchone()
        given = (f.get('codi_confirmacio') or '').strip()
        if row is None or self.now() - row[1] >= CODE_MINUTES * 60 or row[2] >= CODE_TRIES:
            return 'CODIGO_INCORRECTO'
        if not hmac.compare_digest(given.encode('utf-8'), row[0].encode('utf-8')):
            with _Transaction(self._db):
                self._db.execute('UPDATE reset_codes SET tries=tries+1 WHERE email=?', (email,))
            return 'CODIGO_INCORRECTO'
        new_password = f.get('nova_contrasena')
        if not new_password.strip():
            return 'PASSWORD_VACIO'
        salt = secrets.token_bytes(16)
        with _Transaction(self._db):
            self._db.execute('UPDATE users SET salt=?, verifier=? WHERE email=?',
                             (salt, self._verifier(salt, md5_hex(new_password)), email))
            self._db.execute('DELETE FROM reset_codes WHERE email=?', (email,))
        return 'CORRECTEE'

    def _do_delete_account(self, req, f, ep):
        email = f.get('android_email')
        key, why = self._login(email, f.get('android_password'))
        if key is None:
            return 'USUARIO_NO_EXISTE' if why == 'no_user' else 'PASSWORD_INCORRECTO'
        account = f.get('id_cuenta_del')
        if not account or self._owner(account) != _norm_email(email):
            return 'ERROR=CUENTA'
        with _Transaction(self._db):
            for table in ('rows', 'deletions', 'delivery', 'full_download', 'files', 'accounts'):
                self._db.execute('DELETE FROM %s WHERE account=?' % table, (account,))
        shutil.rmtree(self._account_folder(key, account), ignore_errors=True)
        return 'CORRECTO'

    def _do_accounts(self, req, f, ep):
        email = self._require_login(f.get('usuario_ry'), f.get('password_ry'))
        wanted = [a for a in (f.get('filtro_ids') or '').split(',') if a]
        rows = self._db.execute(
            "SELECT a.account, r.columns FROM accounts a JOIN rows r ON r.account=a.account AND r.tabla='COMPTES' "
            "AND r.row_id=a.account WHERE a.email=? ORDER BY a.account", (email,)).fetchall()
        counts = dict(self._db.execute(
            "SELECT r.account, COUNT(*) FROM accounts a JOIN rows r ON r.account=a.account AND r.tabla='MOVIMENTS' "
            "WHERE a.email=? GROUP BY r.account", (email,)).fetchall())
        objects = []
        for account, columns in rows:
            if wanted and account not in wanted:
                continue
            cols = dict(json.loads(columns))
            objects.append([('_ID', account), ('NOMBRE', cols.get('nombre', '')),
                            ('MONEDA', cols.get('moneda', '')), ('CANTIDAD', str(counts.get(account, 0)))])
        return flatjson.write(objects) or 'VACIO'

    # ----- version, statistics, errors ---------------------------------

    def _do_version(self, req, f, ep):
        return self._meta('version_answer', UP_TO_DATE)

    def _do_statistics(self, req, f, ep):
        kept = [(k, v) for k, v in f.pairs if k != 'frase_clau']
        with _Transaction(self._db):
            self._db.execute('INSERT INTO statistics(received, fields) VALUES(?,?)', (self._stamp(), json.dumps(kept)))
        return 'CORRECTO'

    def _do_errors(self, req, header, objects, ep):
        device = flatjson.value(header, 'ANDROID_ID')
        program = flatjson.value(header, 'VERSION_PROGRAMA')
        stamp = self._stamp()
        rows = [(device, flatjson.value(o, 'ID'), flatjson.value(o, 'FECHA_ERROR'), flatjson.value(o, 'TIPO'),
                 flatjson.value(o, 'DESCRIPCION'), program, stamp) for o in objects]
        with _Transaction(self._db):
            self._db.executemany('INSERT OR REPLACE INTO errors(device, error_id, fecha, tipo, descripcion, program, '
                                 'received) VALUES(?,?,?,?,?,?,?)', rows)
        return 'CORRECTO'

    # ----- synchronisation ----------------------------------------------

    def _next_seq(self, count=1):
        first = int(self._meta('seq', '0')) + 1
        self._set_meta('seq', str(first + count - 1))
        return first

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
        with _Transaction(self._db):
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
            keys = [(d[0], d[1], d[2]) for d in data]
            self._db.executemany('DELETE FROM deletions WHERE account=? AND tabla=? AND row_id=?', keys)
            self._db.executemany("DELETE FROM delivery WHERE kind='del' AND account=? AND tabla=? AND row_id=?", keys)
        if len(applied) < len(rows):
            raise Refused('partial')
        return 'CORRECTO'

    def _parse_upload_row(self, pairs):
        table = _table(flatjson.value(pairs, 'TAULA'))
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

    def _apply_limit(self, req, total):
        k = (getattr(req, 'options', None) or {}).get('apply_first')
        return total if k is None else max(0, min(int(k), total))

    def _sync_request(self, f):
        """(email, device, account, 'own'|'free') of a synchronisation form."""
        email = self._require_login(f.get('usuario_ry'), f.get('password_ry'))
        device = f.get('Android_id').strip()
        if not device:
            raise Refused('device')
        account = f.get('id_cuenta')
        return email, device, account, self._own_account(email, account)

    def _tick(self):
        tick = int(self._meta('tick', '0')) + 1
        self._set_meta('tick', str(tick))
        return tick

    def _do_download(self, req, f, ep):
        email, device, account, state = self._sync_request(f)
        if state == 'free':
            return 'VACIO'
        with _Transaction(self._db):
            if f.get('Todos') == 'SI':
                started = self._db.execute('SELECT started FROM full_download WHERE device=? AND account=?',
                                           (device, account)).fetchone()
                if not started or self.now() - started[0] > FULL_DOWNLOAD_MINUTES * 60:
                    self._db.execute("UPDATE delivery SET confirmed_seq=NULL WHERE device=? AND kind='row' "
                                     "AND account=?", (device, account))
                    self._db.execute('INSERT OR REPLACE INTO full_download(device, account, started) VALUES(?,?,?)',
                                     (device, account, self.now()))
            cursor = self._db.execute(
                "SELECT r.tabla, r.row_id, r.columns, r.seq FROM rows r LEFT JOIN delivery d ON d.device=? "
                "AND d.kind='row' AND d.account=r.account AND d.tabla=r.tabla AND d.row_id=r.row_id "
                "WHERE r.account=? AND (d.confirmed_seq IS NULL OR d.confirmed_seq<>r.seq) "
                "ORDER BY COALESCE(d.sent_tick, 0), r.seq", (device, account))
            chosen, cut = self._fill_page(cursor)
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
        ordered = sorted(chosen, key=lambda r: (_TABLE_ORDER[r[0]], r[3]))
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
        with _Transaction(self._db):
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
            elif _table(table):
                parsed.append(('row', _table(table), row_id))
            else:
                raise Refused('table')
        applied = parsed[:self._apply_limit(req, len(parsed))]
        for kind, table, row_id in applied:
            (marks if kind == 'del' else rows).append((device, table, row_id, email) if kind == 'row'
                                                      else (device, row_id, email))
        with _Transaction(self._db):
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
            table = _table(flatjson.value(pairs, 'TAULA_AFECTADA'))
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
        with _Transaction(self._db):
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
        with _Transaction(self._db):
            self._db.execute('UPDATE accounts SET last_change=? WHERE account=?', (moment, account))
        return 'CORRECTO'

    def _do_sync_time(self, req, f, ep):
        email = self._require_login(f.get('usuario_ry'), f.get('password_ry'))
        account = f.get('id_cuenta')
        if self._own_account(email, account) != 'own':
            raise Refused('account')
        seconds = f.get('tiempo')
        if not _DECIMAL.match(seconds):
            return 'ERROR=TIEMPO'
        with _Transaction(self._db):
            self._db.execute('INSERT INTO sync_times(account, email, seconds, program_version, program, received) '
                             'VALUES(?,?,?,?,?,?)', (account, email, seconds, f.get('version_programa'),
                                                     f.get('programa'), self._stamp()))
        return 'CORRECTO'

    # ----- files --------------------------------------------------------

    def _account_folder(self, user_key, account):
        return os.path.join(self.copies_dir, user_key + '-Tallyro_copies', 'Adjuntos', account)

    def _do_file_upload(self, req, f, ep):
        email = f.get('usuario')
        key, why = self._login(email, f.get('password'))
        if key is None:
            return ('Tallyro 3:ERROR LOGIN USER NO EXISTE' if why == 'no_user'
                    else 'Tallyro 3:ERROR LOGIN PASS INCORRECTO')
        email = _norm_email(email)
        part = next((p for p in (req.parts or []) if p.get('name') == 'uploadedfile' and p.get('filename')), None)
        if part is None:
            return 'ERROR=FICHERO'
        account, file_id = f.get('id_cuenta_fichero'), f.get('id_fichero')
        stem, dot, extension = part['filename'].replace('\\', '/').rpartition('/')[2].rpartition('.')
        if not (_safe_part(account) and _safe_part(file_id) and dot and _EXTENSION.match(extension)):
            return 'ERROR=NOMBRE'
        if not re.match(r'^-?\d+$', f.get('tipo_fichero')):
            return 'ERROR=DATOS'
        if self._owner(account) != email:
            return 'ERROR=CUENTA'
        folder = self._account_folder(key, account)
        os.makedirs(folder, exist_ok=True)
        name = file_id + '.' + extension
        content = part.get('content') or b''
        fd, temp = tempfile.mkstemp(dir=folder, prefix='.upload-')
        try:
            with os.fdopen(fd, 'wb') as out:
                out.write(content)
            os.chmod(temp, 0o644)
            relative = os.path.relpath(os.path.join(folder, name), self.copies_dir)
            with _Transaction(self._db):
                old = self._db.execute('SELECT path FROM files WHERE account=? AND file_id=?',
                                       (account, file_id)).fetchone()
                self._db.execute('INSERT OR REPLACE INTO files(account, file_id, path, kind, item, created, size) '
                                 'VALUES(?,?,?,?,?,?,?)', (account, file_id, relative, f.get('tipo_fichero'),
                                                           f.get('id_item'), f.get('fecha_backup'), len(content)))
                os.replace(temp, os.path.join(folder, name))
        except BaseException:
            if os.path.exists(temp):
                os.remove(temp)
            raise
        if old and old[0] != relative:
            try:
                os.remove(os.path.join(self.copies_dir, old[0]))
            except FileNotFoundError:
                pass
        return 'COMPLETE'

    def _serve_copy(self, rest, head_only):
        parts = rest.split('/')
        if not parts or any(p in ('', '.', '..') or '\\' in p or '\0' in p for p in parts):
            return 404, b'404 Not Found', TEXT
        path = os.path.join(self.copies_dir, *parts)
        real_root = os.path.realpath(self.copies_dir)
        real = os.path.realpath(path)
        if not real.startswith(real_root + os.sep) or not os.path.isfile(real):
            return 404, b'404 Not Found', TEXT
        with open(real, 'rb') as source:
            data = source.read()
        return 200, (b'' if head_only else data), 'application/octet-stream'

    # ----- small helpers -------------------------------------------------

    def _stamp(self):
        return time.strftime('%Y-%m-%d %H:%M:%S', time.gmtime(self.now()))

    def _meta(self, key, default):
        row = self._db.execute('SELECT value FROM meta WHERE key=?', (key,)).fetchone()
        return row[0] if row else default

    def _set_meta(self, key, value):
        self._db.execute('INSERT OR REPLACE INTO meta(key, value) VALUES(?,?)', (key, value))

    # ----- test hooks -----------------------------------------------------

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
        with _Transaction(self._db):
            for (name,) in self._db.execute("SELECT name FROM sqlite_master WHERE type='table'").fetchall():
                self._db.execute('DELETE FROM "%s"' % name)
        shutil.rmtree(self.copies_dir, ignore_errors=True)
        if os.path.exists(self.codes_file):
            os.remove(self.codes_file)
        return {'ok': True}

    def _control_add_user(self, args):
        email = _norm_email(args.get('user') or args.get('email'))
        digest = args.get('password_md5') or md5_hex(args.get('password') or '')
        if not _EMAIL.match(email) or not _MD5_HEX.match(digest):
            return {'error': 'a user needs an e-mail address and a password'}
        with _Transaction(self._db):
            self._db.execute('DELETE FROM users WHERE email=?', (email,))
            key = self._add_user(email, digest)
        return {'user': email, 'user_key': key}

    def _control_reset_code(self, args):
        row = self._db.execute('SELECT code FROM reset_codes WHERE email=?',
                               (_norm_email(args.get('user')),)).fetchone()
        return {'code': row[0] if row else None}

    def _control_set_version(self, args):
        with _Transaction(self._db):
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
        email = _norm_email(args.get('user'))
        table = _table(args.get('table'))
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
        with _Transaction(self._db):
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
        account, table, row_id = args.get('account'), _table(args.get('table')), args.get('id')
        if table is None or not row_id or self._owner(account) is None:
            return {'error': 'unknown row'}
        device = args.get('device') or 'CONTROL'
        with _Transaction(self._db):
            seq = self._next_seq()
            self._db.execute('DELETE FROM rows WHERE account=? AND tabla=? AND row_id=?', (account, table, row_id))
            self._db.execute('INSERT OR REPLACE INTO deletions(account, tabla, row_id, seq, origin) VALUES(?,?,?,?,?)',
                             (account, table, row_id, seq, device))
        return {'ok': True, 'seq': seq}


class _Fields:
    """Form fields in wire order; a missing field reads as ''."""

    def __init__(self, pairs):
        self.pairs = [(str(k), '' if v is None else str(v)) for k, v in pairs]
        self._first = {}
        for k, v in self.pairs:
            self._first.setdefault(k, v)

    def get(self, name):
        return self._first.get(name, '')


class _Transaction:
    """BEGIN IMMEDIATE ... COMMIT, rolled back when the block raises."""

    def __init__(self, db):
        self.db = db

    def __enter__(self):
        self.db.execute('BEGIN IMMEDIATE')
        return self.db

    def __exit__(self, kind, value, trace):
        self.db.execute('COMMIT' if kind is None else 'ROLLBACK')
        return False
