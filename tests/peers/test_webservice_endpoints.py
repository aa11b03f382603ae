"""Tests of the stand-in web service's scripts, called through Service.handle."""

import dataclasses
import os
import shutil
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import flatjson  # noqa: E402
import webservice_endpoints as ws  # noqa: E402

PHRASES = {
    'login': 'L' * 20, 'check_user': 'C' * 21, 'reset_code': 'R' * 25, 'change_password': 'P' * 20,
    'delete_user': 'D' * 19, 'accounts': 'A' * 19, 'version': 'V' * 17, 'statistics': 'S' * 28,
    'errors': 'E' * 20, 'select_total': 'T' * 18, 'confirm': 'K' * 16, 'deletions': 'X' * 25,
    'download': 'W' * 22, 'sync': 'Y' * 22, 'last_change': 'U' * 19, 'sync_time': 'Z' * 20,
    'file_upload': 'F' * 13,
}
PREFIX = '/Tallyro_Segur/'
PASSWORD = 'secreto1'
DIGEST = ws.md5_hex(PASSWORD)
USER = 'ana@example.com'

MOV_COLUMNS = ['_id', 'mov_nombre', 'mov_cantidad', 'mov_categoria', 'mov_tipo_mov', 'mov_id_forma_pago', 'mov_fecha',
               'mov_fecha_creacion', 'mov_notas', 'mov_tiene_foto_perso', 'id_cuenta', 'mov_id_repeticion',
               'mov_repeticion_hecha', 'mov_gasofa_volum', 'mov_gasofa_mileage', 'mov_gasofa_coste_litro',
               'mov_enlazado_con', 'mov_trans_cuenta_ori_dest', 'sync_mod']


@dataclasses.dataclass
class Req:
    path: str
    method: str = 'POST'
    query: dict = dataclasses.field(default_factory=dict)
    headers: dict = dataclasses.field(default_factory=dict)
    content_type: str = 'multipart/form-data'
    fields: list = dataclasses.field(default_factory=list)
    parts: list = dataclasses.field(default_factory=list)
    json_text: str = None
    body: bytes = b''
    options: dict = dataclasses.field(default_factory=dict)


def account_row(account, name='Casa', currency='EUR'):
    return ('COMPTES', {'_id': account, 'nombre': name, 'contrasena': '', 'moneda': currency,
                        'compt_tipo_compte': '1', 'compt_user_online': USER, 'compt_pass_online': DIGEST,
                        'sync_mod': '0'})


def movement(account, row_id, name='pan', amount='2,5', notes=''):
    values = {c: '' for c in MOV_COLUMNS}
    values.update({'_id': row_id, 'mov_nombre': name, 'mov_cantidad': amount, 'mov_categoria': 'cat',
                   'mov_fecha': '2026-12-01 00:00:00', 'mov_notas': notes, 'id_cuenta': account, 'sync_mod': '0'})
    return ('MOVIMENTS', values)


class Device:
    """One installation of the program talking to the service."""

    def __init__(self, service, device_id, user=USER, digest=DIGEST):
        self.service, self.id, self.user, self.digest = service, device_id, user, digest

    def call(self, script, fields=None, json_objects=None, options=None, parts=None, method='POST'):
        req = Req(PREFIX + script, method=method, fields=list(fields or []), parts=list(parts or []),
                  options=dict(options or {}))
        if json_objects is not None:
            req.content_type = 'application/json'
            req.json_text = flatjson.write(json_objects)
        status, body, _ = self.service.handle(req)
        return status, body

    def form(self, script, fields, **kw):
        status, body = self.call(script, fields, **kw)
        assert status == 200, (status, body)
        return body.decode('utf-8')

    def json(self, script, objects, **kw):
        status, body = self.call(script, json_objects=objects, **kw)
        assert status == 200, (status, body)
        return body.decode('utf-8')

    def create(self):
        return self.form('Login/crear_usuari.php', [
            ('android_email', self.user), ('android_password', self.digest),
            ('android_quelto_guapo', PHRASES['login']), ('android_version', '3'), ('android_id', self.id)])

    def login(self, account=None):
        fields = [('android_email', self.user), ('android_password', self.digest),
                  ('android_quelto_guapo', PHRASES['login']), ('android_version', '4')]
        fields += [('enviar_last_sync', 'SI'), ('id_cuenta', account)] if account else [('enviar_last_sync', 'NO')]
        return self.form('Login/login.php', fields + [('android_id', self.id)])

    def upload(self, rows, **kw):
        header = [('USUARI', self.user), ('PASS_USUARI', self.digest), ('ANDROID_ID', self.id),
                  ('PARAULA_CLAU', PHRASES['sync']), ('VERSION', '5')]
        objects = [header]
        for table, values in rows:
            names = list(values)
            objects.append([('TAULA', table), ('ACCION', 'INSERTAR'), ('CANT_COLS', str(len(names))),
                            ('COLUMNAS_TIPO', ','.join('CADENA' for _ in names)), ('COLUMNAS', ','.join(names))]
                           + list(values.items()))
        return self.json('Sincronitza/Realizar_sincronizacion.php', objects, **kw)

    def download(self, account, everything=False):
        answer = self.form('Sincronitza/Select_totes_taules.php', [
            ('frase_clau', PHRASES['download']), ('version', '3'), ('usuario_ry', self.user),
            ('password_ry', self.digest), ('PROGRAMA', 'WINDOWS'), ('id_cuenta', account),
            ('Android_id', self.id), ('Todos', 'SI' if everything else 'NO')])
        return answer if not answer.startswith('[') else flatjson.read(answer)

    def confirm(self, entries, **kw):
        return self.form('Sincronitza/Confirma_valores.php', [
            ('version', '4'), ('usuario_ry', self.user), ('password_ry', self.digest),
            ('frase_clau', PHRASES['confirm']), ('Android_id', self.id), ('ids_confirmar', '#'.join(entries))], **kw)

    def confirm_objects(self, objects):
        entries = ['%s;%s' % (flatjson.value(o, 'TAULA'), flatjson.value(o, '_id')) for o in objects
                   if flatjson.value(o, 'TAULA') in ws.SYNC_TABLES]
        return self.confirm(entries)

    def deletions_waiting(self, account):
        answer = self.form('Sincronitza/Select_total.php', [
            ('frase_clau', PHRASES['select_total']), ('version', '4'), ('usuario_ry', self.user),
            ('password_ry', self.digest), ('taula', 'ELIMINACIONES'), ('PROGRAMA', 'WINDOWS'),
            ('id_cuenta', account), ('Android_id', self.id), ('Todos', 'NO')])
        return answer if not answer.startswith('[') else flatjson.read(answer)

    def delete(self, account, entries, **kw):
        header = [('ANDROID_ID', self.id), ('PARAULA_CLAU', PHRASES['deletions']), ('VERSION', '2'),
                  ('ID_CUENTA', account), ('usuario_ry', self.user), ('password_ry', self.digest)]
        return self.json('Upload/Notificar_eliminaciones.php',
                         [header] + [[('ID_ELIMINAR', i), ('TAULA_AFECTADA', t)] for t, i in entries], **kw)

    def sync_form(self, script, phrase_key, extra):
        return self.form(script, [('frase_clau', PHRASES[phrase_key]), ('version', '2'), ('usuario_ry', self.user),
                                  ('password_ry', self.digest)] + extra)

    def upload_file(self, account, file_id, filename, content, user=None, digest=None):
        return self.form('Upload/pujar_fitxer.php', [
            ('frase_clau', PHRASES['file_upload']), ('version', '5'), ('usuario', user or self.user),
            ('password', digest or self.digest), ('fecha_backup', '01/12/2026 10:00:00'), ('tipo_fichero', '1'),
            ('id_cuenta_fichero', account), ('id_item', 'M1'), ('id_fichero', file_id)],
            parts=[{'name': 'uploadedfile', 'filename': filename, 'headers': {}, 'content': content}])


class ServiceCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='ws-endpoints-')
        self.service = ws.Service(self.dir, {'user': 'u', 'password': 'p', 'phrases': dict(PHRASES)})
        self.a = Device(self.service, 'WINDOWS-AAAA0001')
        self.b = Device(self.service, 'WINDOWS-BBBB0002')

    def tearDown(self):
        self.service._db.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def state(self):
        return self.service.control('state', {})

    def linked_account(self, account='ACC1', rows=()):
        self.assertEqual(self.a.create(), 'CORRECTO')
        self.assertEqual(self.a.upload([account_row(account)] + list(rows)), 'CORRECTO')
        return account


class FrameTest(ServiceCase):
    def test_each_script_checks_its_phrase_and_version(self):
        for script, ep in ws.ENDPOINTS.items():
            refused = {ep.refusal('phrase'), ep.refusal('version')}
            for phrase, version, expect_refusal in ((PHRASES[ep.phrase_key] + 'x', ep.version, ep.refusal('phrase')),
                                                    ('', ep.version, ep.refusal('phrase')),
                                                    (PHRASES[ep.phrase_key], '1', ep.refusal('version')),
                                                    (PHRASES[ep.phrase_key], ep.version, None)):
                with self.subTest(script=script, phrase=phrase[:3], version=version):
                    frame = [(ep.phrase_field, phrase), (ep.version_field, version)]
                    if ep.body == 'json':
                        answer = self.a.json(script, [frame])
                    else:
                        answer = self.a.form(script, frame)
                    if expect_refusal:
                        self.assertEqual(answer, expect_refusal)
                    else:
                        self.assertNotIn(answer, refused)
        # Only the call with the right phrase and version was taken.
        self.assertEqual(len(self.service.control('statistics')['reports']), 1)
        self.assertEqual(self.service.control('errors')['errors'], [])

    def test_refusals_are_words_the_program_takes_as_failures(self):
        upload = ws.ENDPOINTS['Sincronitza/Realizar_sincronizacion.php']
        for reason in ('phrase', 'version', 'login', 'account', 'table', 'body', 'partial', 'device'):
            self.assertLess(len(upload.refusal(reason)), 5, reason)  # 5 or more characters would be an acceptance
            self.assertTrue(ws.ENDPOINTS['Sincronitza/Select_total.php'].refusal(reason).startswith('ERROR='))

    def test_a_phrase_left_empty_in_the_settings_refuses_every_call(self):
        service = ws.Service(os.path.join(self.dir, 'other'), {'phrases': dict(PHRASES, version='')})
        answer = service.handle(Req(PREFIX + 'Selects/Windows_es_ultima_version.php',
                                    fields=[('frase_clau', ''), ('version', '2')]))
        self.assertEqual(answer[1], b'ERROR=FRASE_CLAU')
        service._db.close()

    def test_paths_and_methods(self):
        self.assertEqual(self.a.call('Login/nada.php')[0], 404)
        self.assertEqual(self.service.handle(Req('/otra/Login/login.php'))[0], 404)
        self.assertEqual(self.a.call('Login/login.php', method='GET')[0], 405)
        self.assertEqual(self.a.call('Upload/Notificar_errores.php', json_objects=None)[1], b'ERROR=DATOS')


class OnlineUserTest(ServiceCase):
    def test_create_exists_and_login(self):
        exists = lambda user: self.a.form('Selects/Check_user_existe.php', [
            ('frase_clau', PHRASES['check_user']), ('version', '2'), ('usuario', user)])
        self.assertEqual(exists(USER), 'NO_EXISTE')
        self.assertEqual(self.a.login(), 'USUARIO_NO_EXISTE')
        self.assertEqual(self.a.create(), 'CORRECTO')
        self.assertEqual(self.a.create(), 'USUARIO_YA_EXISTE')
        self.assertEqual(exists(' ANA@example.com '), 'EXISTE')
        answer = self.a.login()
        self.assertRegex(answer, r'^CORRECTO;[0-9a-f]{32}$')
        self.assertEqual(Device(self.service, 'X', digest=ws.md5_hex('otra')).login(), 'PASSWORD_INCORRECTO')
        self.assertEqual(Device(self.service, 'X', user='mal', digest=DIGEST).create(), 'EMAIL_INCORRECTO')
        self.assertEqual(Device(self.service, 'X', user='b@c.de', digest='plain').create(), 'PASSWORD_INCORRECTO')

    def test_login_answers_the_accounts_last_change(self):
        self.linked_account()
        key = self.a.login().split(';')[1]
        self.assertEqual(self.a.login('ACC1'), 'CORRECTO;%s;' % key)
        notify = lambda date: self.a.sync_form('Sincronitza/Notificar_ultimo_cambio.php', 'last_change',
                                               [('id_cuenta', 'ACC1'), ('fecha_a_insertar', date)])
        self.assertEqual(notify('2026-12-17 20:01:02'), 'CORRECTO')
        self.assertEqual(notify('17/12/2026'), 'ERROR=FECHA')
        self.assertEqual(self.a.login('ACC1'), 'CORRECTO;%s;2026-12-17 20:01:02' % key)
        # An earlier date leaves the later one; a later one replaces it.
        self.assertEqual(notify('2026-12-17 19:59:59'), 'CORRECTO')
        self.assertEqual(self.a.login('ACC1'), 'CORRECTO;%s;2026-12-17 20:01:02' % key)
        self.assertEqual(notify('2026-12-18 00:00:00'), 'CORRECTO')
        self.assertEqual(self.a.login('ACC1'), 'CORRECTO;%s;2026-12-18 00:00:00' % key)
        # Another user's account date is not told.
        other = Device(self.service, 'B', user='otro@example.com')
        other.create()
        self.assertEqual(other.login('ACC1').split(';')[2], '')

    def test_password_reset_with_a_mailed_code(self):
        ask = lambda: self.a.form('Login/pedir_codigo_reset.php', [
            ('version', '2'), ('android_email', USER), ('frase_clau', PHRASES['reset_code']),
            ('sujeto', 'Tallyro:Código'), ('texto', ''), ('str_codigo_conf', 'Código :'),
            ('explicacion_inicial', 'Has pedido cambiar la contraseña')])
        change = lambda code, new: self.a.form('Login/canvi_de_paraula_entrada.php', [
            ('version', '2'), ('android_email', USER), ('frase_clau', PHRASES['change_password']),
            ('codi_confirmacio', code), ('nova_contrasena', new)])
        self.assertEqual(ask(), 'USUARIO_NO_EXISTE')
        self.assertEqual(change('000000', 'x'), 'USUARIO_NO_EXISTE')
        self.a.create()
        self.assertEqual(change('000000', 'x'), 'CODIGO_INCORRECTO')
        self.assertEqual(ask(), 'EMAIL_OK')
        code = self.service.control('reset_code', {'user': USER})['code']
        self.assertRegex(code, r'^\d{6}$')
        with open(os.path.join(self.dir, 'reset_codes.txt'), encoding='utf-8') as mail:
            text = mail.read()
        self.assertIn('Código : ' + code, text)
        self.assertIn('Subject: Tallyro:Código', text)
        self.assertEqual(ask(), 'EMAIL_YA_HABIA_SIDO_ENV')
        self.assertEqual(self.service.control('reset_code', {'user': USER})['code'], code)
        wrong = '%06d' % ((int(code) + 1) % 1000000)
        self.assertEqual(change(wrong, 'nueva'), 'CODIGO_INCORRECTO')
        self.assertEqual(change(code, 'nueva clave ñ'), 'CORRECTEE')
        self.assertEqual(change(code, 'otra'), 'CODIGO_INCORRECTO')  # a code serves once
        self.assertEqual(self.a.login(), 'PASSWORD_INCORRECTO')
        self.assertTrue(Device(self.service, 'A', digest=ws.md5_hex('nueva clave ñ')).login().startswith('CORRECTO;'))

    def test_reset_codes_expire_and_wear_out(self):
        clock = [1000000.0]
        self.service.now = lambda: clock[0]
        self.a.create()
        fields = [('version', '2'), ('android_email', USER), ('frase_clau', PHRASES['reset_code']),
                  ('sujeto', 's'), ('texto', ''), ('str_codigo_conf', 'c'), ('explicacion_inicial', 'e')]
        change = lambda code: self.a.form('Login/canvi_de_paraula_entrada.php', [
            ('version', '2'), ('android_email', USER), ('frase_clau', PHRASES['change_password']),
            ('codi_confirmacio', code), ('nova_contrasena', 'n')])
        self.assertEqual(self.a.form('Login/pedir_codigo_reset.php', fields), 'EMAIL_OK')
        code = self.service.control('reset_code', {'user': USER})['code']
        clock[0] += ws.CODE_MINUTES * 60
        self.assertEqual(change(code), 'CODIGO_INCORRECTO')
        self.assertEqual(self.a.form('Login/pedir_codigo_reset.php', fields), 'EMAIL_OK')
        code = self.service.control('reset_code', {'user': USER})['code']
        wrong = '%06d' % ((int(code) + 1) % 1000000)
        for _ in range(ws.CODE_TRIES):
            self.assertEqual(change(wrong), 'CODIGO_INCORRECTO')
        self.assertEqual(change(code), 'CODIGO_INCORRECTO')

    def test_no_login_secret_is_kept_in_the_clear(self):
        self.linked_account()
        state = self.state()
        self.assertEqual(state['rows']['ACC1']['COMPTES']['ACC1']['compt_pass_online'], '')
        self.assertEqual(state['rows']['ACC1']['COMPTES']['ACC1']['compt_user_online'], USER)
        self.service._db.execute('PRAGMA wal_checkpoint(TRUNCATE)')
        with open(os.path.join(self.dir, 'service.db'), 'rb') as db:
            self.assertNotIn(DIGEST.encode(), db.read())

    def test_add_user_hook(self):
        made = self.service.control('add_user', {'user': 'demo@example.com', 'password': 'demo1234'})
        self.assertEqual(made['user'], 'demo@example.com')
        demo = Device(self.service, 'X', user='demo@example.com', digest=ws.md5_hex('demo1234'))
        self.assertEqual(demo.login(), 'CORRECTO;' + made['user_key'])
        self.assertIn('error', self.service.control('add_user', {'user': 'x'}))


class AccountListTest(ServiceCase):
    def accounts(self, device, filter_ids=''):
        return device.form('Sincronitza/Obtener_cuentas_y_estadisticas.php', [
            ('version', '2'), ('usuario_ry', device.user), ('password_ry', device.digest),
            ('frase_clau', PHRASES['accounts']), ('filtro_ids', filter_ids)])

    def test_list_of_accounts_with_their_figures(self):
        self.a.create()
        self.assertEqual(self.accounts(self.a), 'VACIO')
        self.a.upload([account_row('ACC1', 'Casa, "principal"'), movement('ACC1', 'M1'), movement('ACC1', 'M2'),
                       account_row('ACC2', 'Viajes', 'USD')])
        listed = flatjson.read(self.accounts(self.a))
        self.assertEqual(listed, [
            [('_ID', 'ACC1'), ('NOMBRE', 'Casa, "principal"'), ('MONEDA', 'EUR'), ('CANTIDAD', '2')],
            [('_ID', 'ACC2'), ('NOMBRE', 'Viajes'), ('MONEDA', 'USD'), ('CANTIDAD', '0')]])
        self.assertEqual(len(flatjson.read(self.accounts(self.a, 'ACC2'))), 1)
        self.assertEqual(self.accounts(Device(self.service, 'X', digest=ws.md5_hex('no'))), 'ERROR=LOGIN')

    def test_deleting_an_online_account(self):
        self.linked_account(rows=[movement('ACC1', 'M1')])
        self.assertEqual(self.a.upload_file('ACC1', 'F1', 'F1.jpg', b'jpeg'), 'COMPLETE')
        other = Device(self.service, 'B', user='otro@example.com')
        other.create()
        delete = lambda device, account: device.form('Login/eliminar_usuari.php', [
            ('android_email', device.user), ('android_password', device.digest),
            ('android_quelto_guapo', PHRASES['delete_user']), ('android_version', '2'),
            ('id_cuenta_del', account), ('android_id', device.id)])
        self.assertEqual(delete(other, 'ACC1'), 'ERROR=CUENTA')
        self.assertEqual(delete(self.a, 'ACC1'), 'CORRECTO')
        self.assertEqual(self.accounts(self.a), 'VACIO')
        state = self.state()
        self.assertEqual((state['rows'], state['accounts'], state['files']), ({}, [], []))
        self.assertEqual(os.listdir(os.path.join(self.dir, 'Copies_users', state['users'][0]['user_key']
                                                 + '-Tallyro_copies', 'Adjuntos')), [])


class ReportsTest(ServiceCase):
    def test_version_answer_is_settable(self):
        ask = lambda: self.a.form('Selects/Windows_es_ultima_version.php', [
            ('frase_clau', PHRASES['version']), ('version', '2'), ('id_version', '66')])
        self.assertEqual(ask(), 'ACTUALIZADO')
        self.service.control('set_version', {'answer': 'DESACTUALIZADO;true'})
        self.assertEqual(ask(), 'DESACTUALIZADO;true')

    def test_statistics_are_stored(self):
        answer = self.a.form('Upload/Notificar_estadisticas.php', [
            ('frase_clau', PHRASES['statistics']), ('version', '2'), ('version_programa', '1.15'),
            ('id_disco_duro', self.a.id), ('pais_sistema', '00D9'), ('lenguaje_sistema', '0C0A')])
        self.assertEqual(answer, 'CORRECTO')
        report = self.service.control('statistics')['reports'][0]
        self.assertEqual((report['id_disco_duro'], report['pais_sistema'], report['lenguaje_sistema']),
                         (self.a.id, '00D9', '0C0A'))
        self.assertNotIn('frase_clau', report)

    def test_error_rows_are_stored_once(self):
        header = [('ANDROID_ID', self.a.id), ('PARAULA_CLAU', PHRASES['errors']), ('VERSION', '2'),
                  ('PROGRAMA', 'WINDOWS'), ('VERSION_PROGRAMA', '66:1.15')]
        rows = [[('ID', 'E%d' % n), ('FECHA_ERROR', '2026-12-17 10:00:0%d' % n), ('TIPO', '1.15:SERV_0%d' % n),
                 ('DESCRIPCION', 'dijo "no", C:\\ruta')] for n in range(3)]
        self.assertEqual(self.a.json('Upload/Notificar_errores.php', [header] + rows), 'CORRECTO')
        self.assertEqual(self.a.json('Upload/Notificar_errores.php', [header] + rows[:1]), 'CORRECTO')
        errors = self.service.control('errors')['errors']
        self.assertEqual(sorted(e['ID'] for e in errors), ['E0', 'E1', 'E2'])
        self.assertEqual({e['DESCRIPCION'] for e in errors}, {'dijo "no", C:\\ruta'})
        self.assertEqual({e['program'] for e in errors}, {'66:1.15'})

    def test_sync_time_is_stored(self):
        self.linked_account()
        send = lambda seconds: self.a.sync_form('Sincronitza/Notificar_tiempo_sync.php', 'sync_time', [
            ('id_cuenta', 'ACC1'), ('tiempo', seconds), ('version_programa', '1.15'), ('programa', 'WINDOWS')])
        self.assertEqual(send('1.5'), 'CORRECTO')
        self.assertEqual(send('1,5'), 'ERROR=TIEMPO')
        self.assertEqual([t['seconds'] for t in self.state()['sync_times']], ['1.5'])


class SyncTest(ServiceCase):
    def test_an_upload_is_an_upsert(self):
        self.linked_account(rows=[movement('ACC1', 'M1', amount='1')])
        self.assertEqual(self.a.upload([account_row('ACC1'), movement('ACC1', 'M1', amount='7,25', notes='a "b", c')]),
                         'CORRECTO')
        moviments = self.state()['rows']['ACC1']['MOVIMENTS']
        self.assertEqual(list(moviments), ['M1'])
        self.assertEqual((moviments['M1']['mov_cantidad'], moviments['M1']['mov_notas']), ('7,25', 'a "b", c'))
        self.assertNotIn('sync_mod', moviments['M1'])

    def test_rows_reach_the_other_device_until_it_confirms(self):
        self.linked_account(rows=[movement('ACC1', 'M1'), movement('ACC1', 'M2')])
        self.assertEqual(self.a.download('ACC1'), 'VACIO')  # the uploader does not get its rows back
        got = self.b.download('ACC1')
        self.assertEqual([(flatjson.value(o, 'TAULA'), flatjson.value(o, '_id')) for o in got],
                         [('COMPTES', 'ACC1'), ('MOVIMENTS', 'M1'), ('MOVIMENTS', 'M2')])
        self.assertEqual([k for k, _ in got[1]], ['TAULA'] + MOV_COLUMNS[:-1])
        self.assertEqual(self.b.download('ACC1'), got)  # unconfirmed rows come again
        self.assertEqual(self.b.confirm_objects(got), 'CORRECTO')
        self.assertEqual(self.b.download('ACC1'), 'VACIO')
        # A change by another device makes just that row pending again.
        self.a.upload([account_row('ACC1'), movement('ACC1', 'M2', name='leche')])
        again = self.b.download('ACC1')
        self.assertEqual([flatjson.value(o, '_id') for o in again], ['ACC1', 'M2'])
        self.assertEqual(flatjson.value(again[1], 'mov_nombre'), 'leche')

    def test_a_confirmation_covers_only_the_version_sent(self):
        self.linked_account(rows=[movement('ACC1', 'M1')])
        got = self.b.download('ACC1')
        self.a.upload([account_row('ACC1'), movement('ACC1', 'M1', name='nuevo')])
        self.b.confirm_objects(got)
        again = self.b.download('ACC1')
        self.assertEqual([flatjson.value(o, 'mov_nombre') for o in again if flatjson.value(o, 'TAULA') == 'MOVIMENTS'],
                         ['nuevo'])

    def test_deletion_marks_reach_the_other_device(self):
        self.linked_account(rows=[movement('ACC1', 'M1'), movement('ACC1', 'M2')])
        self.b.confirm_objects(self.b.download('ACC1'))
        self.assertEqual(self.a.delete('ACC1', [('MOVIMENTS', 'M1'), ('MOVIMENTS', 'NUNCA')]), 'CORRECTO')
        self.assertEqual(self.a.deletions_waiting('ACC1'), 'VACIO')
        marks = self.b.deletions_waiting('ACC1')
        self.assertEqual(marks, [[('TAULA', 'MOVIMENTS'), ('_ID', 'M1'), ('ID_CUENTA', 'ACC1')]])
        self.assertEqual(self.b.deletions_waiting('ACC1'), marks)
        self.assertEqual(self.b.confirm(['ELIMINACIONES;M1']), 'CORRECTO')
        self.assertEqual(self.b.deletions_waiting('ACC1'), 'VACIO')
        state = self.state()
        self.assertNotIn('M1', state['rows']['ACC1']['MOVIMENTS'])
        # A later upload of the same row brings it back and drops the mark.
        c = Device(self.service, 'WINDOWS-CCCC0003')
        self.a.upload([account_row('ACC1'), movement('ACC1', 'M1', name='otra vez')])
        self.assertEqual(self.state()['deletions'], [])
        self.assertEqual(c.deletions_waiting('ACC1'), 'VACIO')

    def test_a_large_download_is_cut_at_the_item_limit(self):
        rows = [movement('ACC1', 'M%03d' % n) for n in range(300)]
        self.linked_account(rows=rows)
        seen = []
        answers = 0
        while True:
            got = self.b.download('ACC1')
            if got == 'VACIO':
                break
            answers += 1
            items = flatjson.count_items(got)
            real = [o for o in got if flatjson.value(o, 'TAULA') in ws.SYNC_TABLES]
            for o in real:
                self.assertEqual(len(o), len(got[0]) if flatjson.value(o, 'TAULA') == 'COMPTES' else 19)
            if answers == 1:
                self.assertEqual(items, ws.ITEM_LIMIT)
                self.assertEqual(flatjson.value(got[-1], 'TAULA'), ws.FILLER_TABLE)
            else:
                self.assertLess(items, ws.ITEM_LIMIT)
                self.assertEqual(real, got)
            seen += [flatjson.value(o, '_id') for o in real]
            self.assertEqual(self.b.confirm_objects(got), 'CORRECTO')
            self.assertLess(answers, 5)
        self.assertEqual(answers, 2)
        self.assertEqual(sorted(seen), sorted(['ACC1'] + ['M%03d' % n for n in range(300)]))

    def test_a_full_download_sends_everything_again_page_by_page(self):
        self.linked_account(rows=[movement('ACC1', 'M%03d' % n) for n in range(300)])
        while self.b.download('ACC1') != 'VACIO':
            self.b.confirm_objects(self.b.download('ACC1'))
        for device in (self.b, self.a):
            seen, answers = [], 0
            while True:  # as the program does: ask again while the answer was cut
                got = device.download('ACC1', everything=True)
                answers += 1
                seen += [flatjson.value(o, '_id') for o in got if flatjson.value(o, 'TAULA') in ws.SYNC_TABLES]
                device.confirm_objects(got)
                if flatjson.count_items(got) < ws.ITEM_LIMIT:
                    break
            self.assertEqual((len(seen), len(set(seen)), answers), (301, 301, 2), device.id)
            self.assertEqual(device.download('ACC1'), 'VACIO')
        # A full download left unfinished for long starts afresh.
        clock = [2000000.0]
        self.service.now = lambda: clock[0]
        first = self.b.download('ACC1', everything=True)
        self.b.confirm_objects(first)
        self.assertNotEqual(self.b.download('ACC1', everything=True)[1], first[1])
        clock[0] += (ws.FULL_DOWNLOAD_MINUTES + 1) * 60
        self.assertEqual(self.b.download('ACC1', everything=True)[:2], first[:2])

    def test_unsent_rows_go_before_those_sent_and_not_confirmed(self):
        self.linked_account(rows=[movement('ACC1', 'M%03d' % n) for n in range(300)])
        first = {flatjson.value(o, '_id') for o in self.b.download('ACC1')}
        second = [flatjson.value(o, '_id') for o in self.b.download('ACC1')]
        never_sent = ({'ACC1'} | {'M%03d' % n for n in range(300)}) - first
        self.assertTrue(never_sent)
        self.assertLessEqual(never_sent, set(second))

    def test_tables_outside_the_synchronised_list_are_refused(self):
        self.linked_account()
        before = self.state()
        self.assertEqual(self.a.upload([account_row('ACC1'), ('OPCIONS', {'_id': 'O1', 'id_cuenta': 'ACC1'})]), 'ERRT')
        self.assertEqual(self.a.upload([('ERRORES', {'_id': 'E1', 'id_cuenta': 'ACC1'})]), 'ERRT')
        self.assertEqual(self.a.delete('ACC1', [('A_SUBIR', 'x')]), 'ERROR=TAULA')
        self.assertEqual(self.a.confirm(['sqlite_master;x']), 'ERROR=TAULA')
        self.assertEqual(self.state(), before)
        self.assertEqual(self.a.upload([account_row('ACC1'), ('moviments', movement('ACC1', 'M9')[1])]), 'CORRECTO')
        self.assertIn('M9', self.state()['rows']['ACC1']['MOVIMENTS'])

    def test_malformed_rows_are_refused(self):
        self.linked_account()
        header = [('USUARI', USER), ('PASS_USUARI', DIGEST), ('ANDROID_ID', 'A'), ('PARAULA_CLAU', PHRASES['sync']),
                  ('VERSION', '5')]
        row = [('TAULA', 'MOVIMENTS'), ('ACCION', 'INSERTAR'), ('CANT_COLS', '3'), ('COLUMNAS_TIPO', 'CADENA,CADENA'),
               ('COLUMNAS', '_id,id_cuenta'), ('_id', 'M1'), ('id_cuenta', 'ACC1')]
        self.assertEqual(self.a.json('Sincronitza/Realizar_sincronizacion.php', [header, row]), 'ERRJ')
        status, body = self.a.call('Sincronitza/Realizar_sincronizacion.php')
        self.assertEqual(body, b'ERRJ')

    def test_accounts_of_other_users_stay_closed(self):
        self.linked_account(rows=[movement('ACC1', 'M1')])
        other = Device(self.service, 'WINDOWS-EEEE0005', user='eva@example.com')
        other.create()
        self.assertEqual(other.upload([account_row('ACC1', 'robada')]), 'ERRC')
        self.assertEqual(other.upload([movement('ACC1', 'M1', name='robada')]), 'ERRC')
        self.assertEqual(other.download('ACC1'), 'ERROR=CUENTA')
        self.assertEqual(other.deletions_waiting('ACC1'), 'ERROR=CUENTA')
        self.assertEqual(other.delete('ACC1', [('MOVIMENTS', 'M1')]), 'ERROR=CUENTA')
        self.assertEqual(self.state()['rows']['ACC1']['MOVIMENTS']['M1']['mov_nombre'], 'pan')
        # Rows of an account nobody owns need its account row in the same upload.
        self.assertEqual(other.upload([movement('NEW', 'N1')]), 'ERRC')
        self.assertEqual(other.download('NEW'), 'VACIO')
        self.assertEqual(other.delete('NEW', [('MOVIMENTS', 'N1')]), 'CORRECTO')
        self.assertEqual(other.upload([account_row('NEW'), movement('NEW', 'N1')]), 'CORRECTO')
        self.assertEqual(Device(self.service, 'X', digest=ws.md5_hex('no')).upload([account_row('Z')]), 'ERRL')

    def test_apply_first_leaves_a_refused_upload_that_a_resend_completes(self):
        self.linked_account()
        rows = [account_row('ACC1')] + [movement('ACC1', 'M%d' % n) for n in range(3)]
        self.assertEqual(self.a.upload(rows, options={'apply_first': 2}), 'ERRP')
        self.assertEqual(sorted(self.state()['rows']['ACC1']['MOVIMENTS']), ['M0'])
        self.assertEqual(self.a.upload(rows), 'CORRECTO')
        self.assertEqual(sorted(self.state()['rows']['ACC1']['MOVIMENTS']), ['M0', 'M1', 'M2'])
        got = self.b.download('ACC1')
        self.assertEqual(self.b.confirm_objects(got[:2]), 'CORRECTO')
        entries = ['%s;%s' % (flatjson.value(o, 'TAULA'), flatjson.value(o, '_id')) for o in got[2:]]
        self.assertEqual(self.b.confirm(entries, options={'apply_first': 1}), 'ERROR=PARCIAL')
        self.assertEqual([flatjson.value(o, '_id') for o in self.b.download('ACC1')], ['M2'])
        self.assertEqual(self.a.delete('ACC1', [('MOVIMENTS', 'M0'), ('MOVIMENTS', 'M1')], options={'apply_first': 1}),
                         'ERROR=PARCIAL')
        self.assertEqual([d['id'] for d in self.state()['deletions']], ['M0'])


class FileTest(ServiceCase):
    def test_an_uploaded_file_is_served_back(self):
        self.linked_account()
        content = bytes(range(256)) * 10
        self.assertEqual(self.a.upload_file('ACC1', 'F1', 'F1.jpg', content), 'COMPLETE')
        key = self.a.login().split(';')[1]
        path = 'Copies_users/%s-Tallyro_copies/Adjuntos/ACC1/F1.jpg' % key
        self.assertTrue(os.path.isfile(os.path.join(self.dir, path)))
        self.assertEqual(self.a.call(path, method='GET'), (200, content))
        self.assertEqual(self.a.call(path.replace('F1', 'F2'), method='GET')[0], 404)
        self.assertEqual(self.a.call('Copies_users/../service.db', method='GET')[0], 404)
        self.assertEqual(self.a.call('Copies_users/%2e%2e/service.db', method='GET')[0], 404)
        # A deletion of the file's row removes the file.
        self.a.upload([account_row('ACC1'), ('FICHEROS', {'_id': 'F1', 'id_cuenta': 'ACC1', 'file_tipo': '1'})])
        self.assertEqual(self.a.delete('ACC1', [('FICHEROS', 'F1')]), 'CORRECTO')
        self.assertEqual(self.a.call(path, method='GET')[0], 404)

    def test_uploads_are_checked(self):
        self.linked_account()
        cases = [
            (dict(file_id='F1', filename='F1.png', digest=ws.md5_hex('mal')), 'Tallyro 3:ERROR LOGIN PASS INCORRECTO'),
            (dict(file_id='F1', filename='F1.png', user='nadie@example.com'), 'Tallyro 3:ERROR LOGIN USER NO EXISTE'),
            (dict(file_id='../../x', filename='x.png'), 'ERROR=NOMBRE'),
            (dict(file_id='F1', filename='F1.p/g'), 'ERROR=NOMBRE'),
            (dict(file_id='F1', filename='sin_extension'), 'ERROR=NOMBRE'),
            (dict(file_id='F1', filename='F1.png', account='ACC9'), 'ERROR=CUENTA'),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                args = dict(args)
                account = args.pop('account', 'ACC1')
                self.assertEqual(self.a.upload_file(account, args.pop('file_id'), args.pop('filename'), b'x', **args),
                                 expected)
        self.assertEqual(self.state()['files'], [])
        self.assertFalse(os.path.exists(os.path.join(self.dir, 'x')))


class ControlTest(ServiceCase):
    def test_reset_empties_everything(self):
        self.linked_account(rows=[movement('ACC1', 'M1')])
        self.a.upload_file('ACC1', 'F1', 'F1.txt', b'x')
        self.assertEqual(self.service.control('nada'), {'error': 'unknown command: nada'})
        self.service.control('reset')
        state = self.state()
        self.assertEqual((state['users'], state['accounts'], state['rows'], state['files']), ([], [], {}, []))
        self.assertFalse(os.path.exists(os.path.join(self.dir, 'Copies_users')))

    def test_put_and_delete_row_act_as_another_device(self):
        self.linked_account()
        self.assertTrue(self.service.control('put_row', {'user': USER, 'device': 'PHONE', 'table': 'MOVIMENTS',
                                                         'columns': {'_id': 'P1', 'id_cuenta': 'ACC1'}})['ok'])
        got = self.a.download('ACC1')
        self.assertEqual([flatjson.value(o, '_id') for o in got], ['P1'])
        self.a.confirm_objects(got)
        self.service.control('delete_row', {'account': 'ACC1', 'table': 'MOVIMENTS', 'id': 'P1'})
        self.assertEqual(self.a.deletions_waiting('ACC1'),
                         [[('TAULA', 'MOVIMENTS'), ('_ID', 'P1'), ('ID_CUENTA', 'ACC1')]])


class FlatJsonTest(unittest.TestCase):
    def test_reads_bodies_written_without_escapes(self):
        cases = [
            ('[{"a":"1","b":null},{"c":"x,y"}]', [[('a', '1'), ('b', 'null')], [('c', 'x,y')]]),
            ('\ufeff [ {"k":"say "hi", ok","d":"C:\\dir\\"} ]', [[('k', 'say "hi", ok'), ('d', 'C:\\dir\\')]]),
            ('[{"v":"a}b"},{"w":"x"}]', [[('v', 'a}b')], [('w', 'x')]]),
            ('[{"0:x":"a:b"}]', [[('0:x', 'a:b')]]),
            ('[]', []),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(flatjson.read(text), expected)
        for bad in ('VACIO', '[{"a":"1"}', '[{"a":"1"}]x', '', '[{"a"}]'):
            with self.subTest(bad=bad):
                self.assertRaises(flatjson.FlatJsonError, flatjson.read, bad)

    def test_writer_drops_what_would_break_the_form(self):
        self.assertEqual(flatjson.write([[('k', 'a","b\r\nc},{d')], []]), '[{"k":"ab\r\ncd"}]')
        self.assertEqual(flatjson.write([]), '')
        objects = [[('TAULA', 'MOVIMENTS'), ('mov_notas', 'dijo "sí", luego\\')], [('x', '')],
                   [('n', '"Best" shop'), ('m', 'one "\n,"two'), ('o', '"')]]
        self.assertEqual(flatjson.read(flatjson.write(objects)), objects)


if __name__ == '__main__':
    unittest.main()
