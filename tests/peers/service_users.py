"""The stand-in web service's online-user scripts: login, creation, existence,
reset code, password change, deletion of an online account and the list of
the user's accounts."""

import hmac
import json
import re
import secrets
import shutil

import flatjson
from service_store import Transaction, md5_hex, norm_email

CODE_MINUTES = 60
CODE_TRIES = 5
_MD5_HEX = re.compile(r'^[0-9a-f]{32}$')
_EMAIL = re.compile(r'^[^@\s]+@[^@\s]+\.[^@\s]+$')


def plausible_user(email, digest):
    return bool(_EMAIL.match(email)) and bool(_MD5_HEX.match(digest))


class UserScripts:
    def _do_login(self, req, f, ep):
        email = f.get('android_email')
        key, why = self._login(email, f.get('android_password'))
        if key is None:
            return 'USUARIO_NO_EXISTE' if why == 'no_user' else 'PASSWORD_INCORRECTO'
        if f.get('enviar_last_sync') == 'SI':
            row = self._db.execute('SELECT last_change FROM accounts WHERE account=? AND email=?',
                                   (f.get('id_cuenta'), norm_email(email))).fetchone()
            return 'CORRECTO;%s;%s' % (key, row[0] if row else '')
        return 'CORRECTO;' + key

    def _do_create_user(self, req, f, ep):
        email = norm_email(f.get('android_email'))
        digest = (f.get('android_password') or '').strip().lower()
        if not _EMAIL.match(email):
            return 'EMAIL_INCORRECTO'
        if not _MD5_HEX.match(digest):
            return 'PASSWORD_INCORRECTO'
        if self._db.execute('SELECT 1 FROM users WHERE email=?', (email,)).fetchone():
            return 'USUARIO_YA_EXISTE'
        with Transaction(self._db):
            self._add_user(email, digest)
        return 'CORRECTO'

    def _do_check_user(self, req, f, ep):
        found = self._db.execute('SELECT 1 FROM users WHERE email=?', (norm_email(f.get('usuario')),)).fetchone()
        return 'EXISTE' if found else 'NO_EXISTE'

    def _do_reset_code(self, req, f, ep):
        email = norm_email(f.get('android_email'))
        if not self._db.execute('SELECT 1 FROM users WHERE email=?', (email,)).fetchone():
            return 'USUARIO_NO_EXISTE'
        now = self.now()
        row = self._db.execute('SELECT created FROM reset_codes WHERE email=?', (email,)).fetchone()
        if row and now - row[0] < CODE_MINUTES * 60:
            return 'EMAIL_YA_HABIA_SIDO_ENV'
        code = '%06d' % secrets.randbelow(1000000)
        with Transaction(self._db):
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
        email = norm_email(f.get('android_email'))
        if not self._db.execute('SELECT 1 FROM users WHERE email=?', (email,)).fetchone():
            return 'USUARIO_NO_EXISTE'
        row = self._db.execute('SELECT code, created, tries FROM reset_codes WHERE email=?', (email,)).fetchone()
        given = (f.get('codi_confirmacio') or '').strip()
        if row is None or self.now() - row[1] >= CODE_MINUTES * 60 or row[2] >= CODE_TRIES:
            return 'CODIGO_INCORRECTO'
        if not hmac.compare_digest(given.encode('utf-8'), row[0].encode('utf-8')):
            with Transaction(self._db):
                self._db.execute('UPDATE reset_codes SET tries=tries+1 WHERE email=?', (email,))
            return 'CODIGO_INCORRECTO'
        new_password = f.get('nova_contrasena')
        if not new_password.strip():
            return 'PASSWORD_VACIO'
        salt = secrets.token_bytes(16)
        with Transaction(self._db):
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
        if not account or self._owner(account) != norm_email(email):
            return 'ERROR=CUENTA'
        with Transaction(self._db):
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
