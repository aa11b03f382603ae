"""The stand-in Tallyro web service: what each script under Tallyro_Segur/ does.

The transport (webservice.py) checks TLS and Basic auth and hands every request
to Service.handle; this module checks the access phrase and protocol version of
the script and hands it to the script's routine, which acts on a small SQLite
store in the data folder: service_users.py (online users), service_reports.py
(version, statistics, errors), service_sync.py (rows, confirmations,
deletions), service_files.py (attachments), service_control.py (test hooks),
service_store.py (schema and shared lookups), flatjson.py (the wire form).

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

import hmac
import os
import sqlite3
import sys
import threading
import time
import traceback
import urllib.parse

# The transport loads this file by its path; its sibling modules sit beside it.
_HERE = os.path.dirname(os.path.abspath(__file__))
if _HERE not in sys.path:
    sys.path.insert(0, _HERE)

import flatjson  # noqa: E402
from service_control import ControlHooks  # noqa: E402
from service_files import TEXT, FileScripts  # noqa: E402
from service_reports import ReportScripts  # noqa: E402
from service_store import SCHEMA, SYNC_TABLES, Fields, Refused, Store, md5_hex  # noqa: E402,F401
from service_sync import FILLER_TABLE, FULL_DOWNLOAD_MINUTES, ITEM_LIMIT, SyncScripts  # noqa: E402,F401
from service_users import CODE_MINUTES, CODE_TRIES, UserScripts  # noqa: E402,F401

ROOT = 'Tallyro_Segur/'
COPIES = 'Copies_users/'

# Refusal styles, see the module text.
ONLINE, SHORT, PLAIN = 'online', 'short', 'plain'
_SHORT_WORDS = {'phrase': 'ERRF', 'version': 'ERRV', 'login': 'ERRL', 'device': 'ERRD',
                'account': 'ERRC', 'table': 'ERRT', 'body': 'ERRJ', 'partial': 'ERRP'}
_PLAIN_WORDS = {'phrase': 'ERROR=FRASE_CLAU', 'version': 'ERROR=VERSION', 'login': 'ERROR=LOGIN',
                'device': 'ERROR=DISPOSITIVO', 'account': 'ERROR=CUENTA', 'table': 'ERROR=TAULA',
                'body': 'ERROR=DATOS', 'partial': 'ERROR=PARCIAL'}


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

class Service(UserScripts, ReportScripts, SyncScripts, FileScripts, ControlHooks, Store):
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
        self._db.executescript(SCHEMA)

    def handle(self, req):
        with self._lock:
            try:
                return self._handle(req)
            except Exception:  # a failing script gives a server error, never a success word
                traceback.print_exc()
                return 500, b'Internal Server Error', TEXT

    def control(self, command, args=None):
        args = args or {}
        with self._lock:
            fn = getattr(self, '_control_' + command, None)
            if fn is None:
                return {'error': 'unknown command: %s' % command}
            return fn(args)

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
                fields = Fields(req.fields or [])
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
